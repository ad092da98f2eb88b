/*
 * Walks the three list pages, styles, substyles and patterns, over a small library. A row is
 * picked by calling the page's selection method directly, the next page slides in over a time that
 * the host's clock must cover, and going back takes one page off. The pattern page asks the
 * preview manager for a preview; the fake screen records what is played, and the page's rows show
 * it. Those highlights are read from the table's cells, so after asking for a preview the tests
 * call syncTables before they look.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumMachineFixture.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListCells.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListView.h"
#include "Support/UI/FakeDrumScreen.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

namespace UI = Platform::UI;

namespace {

// The lists at the window's origin over "Rock" (substyles "Rock A" of three patterns and
// "Rock B" of one) and "Latin" (one substyle of one pattern).
struct ListScene {
    // Declared first because the grooves below are made through it while the members initialise.
    // Their order is the row order on the pages: rock_intro, rock_main and rock_fill are rows 0, 1
    // and 2.
    DrumTest::MachineFixture drums;
    TestSupport::UI::Host host{"pad"};
    DrumMachineFile::Ptr intro = drums.Groove("Rock", "Rock A", "rock_intro.m4a", 120, 2);
    DrumMachineFile::Ptr mainA = drums.Groove("Rock", "Rock A", "rock_main.m4a", 120, 4);
    DrumMachineFile::Ptr fill = drums.Groove("Rock", "Rock A", "rock_fill.m4a", 120, 1);
    DrumMachineFile::Ptr other = drums.Groove("Rock", "Rock B", "rock_b.m4a", 120, 4);
    DrumMachineFile::Ptr latin = drums.Groove("Latin", "Bossa", "bossa.m4a", 120, 4);
    std::shared_ptr<TestSupport::UI::FakeFilesDelegate> files = std::make_shared<TestSupport::UI::FakeFilesDelegate>();
    std::shared_ptr<TestSupport::UI::FakeDragOwner> owner;
    std::shared_ptr<TestSupport::UI::FakeDrumsViewController> screen =
        std::make_shared<TestSupport::UI::FakeDrumsViewController>();
    std::shared_ptr<TWDrumsPreviewManager> previews = std::make_shared<TWDrumsPreviewManager>();
    std::shared_ptr<UXSwitch> previewSwitch = std::make_shared<UXSwitch>();
    std::shared_ptr<TWDrumsListView> lists;

    ListScene()
    {
        drums.Install();
        files->styles = drums.root->childs();
        owner = std::make_shared<TestSupport::UI::FakeDragOwner>(host.windowPtr());
        previews->setController(screen);
        lists = TWDrumsListView::make(UI::Rect(0, 0, 320, 400));
        lists->setDelegate(files);
        lists->setPatternLinks(owner, previews, previewSwitch);
        // Previews run both ways: the lists hold the manager, and the manager needs the pattern
        // page to light and clear its rows. The delegate and these links come before syncTables,
        // which brings the tables in line with them.
        previews->setListController(lists->patternHandler());
        host.window().addSubview(lists);
        lists->syncTables();
    }
    std::size_t pages() const { return lists->container()->subviews().size(); }
    // Picks a row of the page on screen, as a tap on it does.
    void choose(ListHandler& page, int row)
    {
        page.didSelectRowAtIndexPath(*page.table(), UI::IndexPath{0, row});
        // Waits out the slide, so the page is settled and the back button is free when the caller
        // goes on.
        host.advance(TWDrumsListView::kSlideSeconds + 0.01);
    }
    std::string rowText(ListHandler& page, int row)
    {
        auto cell = page.table()->cellForRow(UI::IndexPath{0, row});
        // The table may hand back no cell for a row; the text used instead makes a comparison fail
        // rather than a null being followed.
        return cell ? cell->textLabel()->text() : "(none)";
    }
    bool rowSelected(ListHandler& page, int row)
    {
        auto cell = page.table()->cellForRow(UI::IndexPath{0, row});
        return cell && cell->isSelected();
    }
};

} // namespace

TEST(GrooveLists, StartOnTheStylePageAloneWithTheBackButtonHidden)
{
    ListScene s;
    ASSERT_EQ(s.pages(), 1u);
    EXPECT_EQ(s.lists->container()->subviews().front(), s.lists->styleHandler()->view());
    EXPECT_TRUE(s.lists->backButton()->isHidden());
    EXPECT_EQ(s.lists->styleHandler()->titleLabel()->text(), "STYLE");
    auto& styles = *s.lists->styleHandler();
    ASSERT_EQ(styles.table()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(s.rowText(styles, 0), "Rock");
    EXPECT_EQ(s.rowText(styles, 1), "Latin");
    EXPECT_EQ(styles.table()->separatorColor(), UI::Color::rgba(60 / 255.0f, 60 / 255.0f, 60 / 255.0f));
    const auto cell = styles.table()->cellForRow(UI::IndexPath{0, 0});
    ASSERT_TRUE(std::dynamic_pointer_cast<StyleCell>(cell));
    EXPECT_EQ(cell->reuseIdentifier(), "StyleCell");
    EXPECT_EQ(cell->textLabel()->textColor(), UI::Color::rgba(163 / 255.0f, 162 / 255.0f, 160 / 255.0f));
    EXPECT_FLOAT_EQ(cell->textLabel()->font().size(), 17);
    EXPECT_EQ(cell->textLabel()->font().name(), "system");
    // Nothing chosen yet: the lower pages are empty.
    EXPECT_EQ(s.lists->getSubcategoriesCount(), 0);
    EXPECT_EQ(s.lists->getPatternsCount(), 0);
}

TEST(GrooveLists, AStyleRowSlidesTheSubstylePageInFromTheRight)
{
    ListScene s;
    auto& styles = *s.lists->styleHandler();
    // Calls the row directly instead of choose, which would run the clock past the slide that is
    // measured here.
    styles.didSelectRowAtIndexPath(*styles.table(), UI::IndexPath{0, 0});
    const auto& page = s.lists->substyleHandler()->view();
    ASSERT_EQ(s.pages(), 2u);
    EXPECT_EQ(s.files->chosen.back(), s.drums.root->childs()[0]);
    EXPECT_EQ(s.lists->substyleHandler()->titleLabel()->text(), "Rock");
    // The page starts one full list width, 320, to the right, and at 0.15 seconds is part of the
    // way in. The second advance brings the total to 0.31, when the slide is over and the back
    // button appears.
    EXPECT_NEAR(page->presentedTransform().tx, 320, 1e-3);
    s.host.advance(0.15);
    EXPECT_GT(page->presentedTransform().tx, 1);
    EXPECT_LT(page->presentedTransform().tx, 319);
    EXPECT_LT(styles.view()->presentedTransform().tx, -1) << "the style page slides out to the left";
    EXPECT_TRUE(s.lists->backButton()->isHidden());
    s.host.advance(0.16);
    EXPECT_EQ(page->presentedTransform(), UI::AffineTransform::identity());
    EXPECT_FALSE(s.lists->backButton()->isHidden());
    ASSERT_EQ(s.lists->substyleHandler()->table()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(s.rowText(*s.lists->substyleHandler(), 1), "Rock B");

    s.choose(*s.lists->substyleHandler(), 0);
    ASSERT_EQ(s.pages(), 3u);
    EXPECT_EQ(s.lists->patternHandler()->titleLabel()->text(), "Rock A");
    auto& patterns = *s.lists->patternHandler();
    ASSERT_EQ(patterns.table()->numberOfRowsInSection(0), 3);
    // Row 1 is the second pattern added, so it must carry rock_main as the thing to drag and the
    // scene's owner as the receiver of the drag.
    auto row = std::dynamic_pointer_cast<TWDrumsCell>(patterns.table()->cellForRow(UI::IndexPath{0, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->dragItem()->ref(), s.mainA);
    EXPECT_EQ(row->dragItem()->delegate(), s.owner);
    EXPECT_EQ(std::dynamic_pointer_cast<PatternHandler>(patterns.table()->tableDelegate()), s.lists->patternHandler())
        << "pattern rows ask the page's handler to preview";

    // Choosing again does not stack a page twice.
    s.lists->switchToObject(patterns);
    EXPECT_EQ(s.pages(), 3u);

    s.lists->onBack();
    s.host.advance(TWDrumsListView::kSlideSeconds + 0.01);
    EXPECT_EQ(s.pages(), 2u);
    EXPECT_FALSE(s.lists->backButton()->isHidden());
    s.lists->onBack();
    EXPECT_FALSE(s.lists->backButton()->isUserInteractionEnabled()) << "no second back while sliding";
    s.host.advance(TWDrumsListView::kSlideSeconds + 0.01);
    EXPECT_EQ(s.pages(), 1u);
    EXPECT_TRUE(s.lists->backButton()->isHidden());
    EXPECT_TRUE(s.lists->backButton()->isUserInteractionEnabled());
    EXPECT_EQ(styles.view()->transform(), UI::AffineTransform::identity());
    // The style page is the bottom of the stack; going back from it changes nothing.
    s.lists->onBack();
    EXPECT_EQ(s.pages(), 1u);
}

TEST(GrooveLists, APlayingPreviewKeepsItsRowLitUntilPreviewsGoOffAndBackStopsIt)
{
    ListScene s;
    s.choose(*s.lists->styleHandler(), 0);
    s.choose(*s.lists->substyleHandler(), 0);
    auto& patterns = *s.lists->patternHandler();
    // True means the request was taken. The screen's record is read after kStartSeconds have
    // passed, because the manager starts previews with a delay.
    EXPECT_TRUE(patterns.previewFile(s.fill));
    s.host.advance(TWDrumsPreviewManager::kStartSeconds + 0.01);
    ASSERT_EQ(s.screen->previews.back(), s.fill);
    s.lists->syncTables();
    EXPECT_TRUE(s.rowSelected(patterns, 2));
    EXPECT_FALSE(s.rowSelected(patterns, 0));

    s.lists->onBack();
    // A stop reaches the screen as a null file at the end of its record, with no wait.
    EXPECT_EQ(s.screen->previews.back(), nullptr) << "going back stops the preview";
    s.host.advance(TWDrumsListView::kSlideSeconds + 0.01);
    s.choose(*s.lists->substyleHandler(), 0);
    EXPECT_FALSE(s.rowSelected(patterns, 2));

    // The row lights on the request itself, without waiting for the preview to start.
    patterns.previewFile(s.mainA);
    s.lists->syncTables();
    ASSERT_TRUE(s.rowSelected(patterns, 1));
    // Forbidding previews clears the row and makes the switch pale and deaf to touches, and
    // allowing them gives the switch back. Switching previews off, further down, clears the row
    // too but shows as a switch value of 0.
    s.previews->setPreviewAllowed(false);
    EXPECT_FALSE(s.rowSelected(patterns, 1));
    EXPECT_FLOAT_EQ(s.previewSwitch->alpha(), 0.4f);
    EXPECT_FALSE(s.previewSwitch->isUserInteractionEnabled());
    s.previews->setPreviewAllowed(true);
    EXPECT_FLOAT_EQ(s.previewSwitch->alpha(), 1);
    EXPECT_TRUE(s.previewSwitch->isUserInteractionEnabled());

    // The row is lit anew so that the second way of turning previews off has something to clear.
    patterns.previewFile(s.mainA);
    s.lists->syncTables();
    ASSERT_TRUE(s.rowSelected(patterns, 1));
    s.previews->onSetTWDrumsFilePreviewEnabled(false);
    EXPECT_FALSE(s.rowSelected(patterns, 1));
    EXPECT_FLOAT_EQ(s.previewSwitch->value(), 0);
    EXPECT_FALSE(patterns.isPreviewEnabled());
}

TEST(GrooveLists, TheFlipButtonWaitsWhileTheDrumMachinePlays)
{
    ListScene s;
    s.lists->syncToTransport(true);
    EXPECT_FALSE(s.lists->flipButton()->isEnabled());
    s.lists->syncToTransport(false);
    EXPECT_TRUE(s.lists->flipButton()->isEnabled());
}

TEST(GrooveLists, IndexesOutsideTheLibraryAndEmptyLevelsAreHarmless)
{
    ListScene s;
    // With no style chosen there are no substyles, so these indexes all miss, and nothing may
    // reach the delegate.
    for (const int index : {-1, 2, 40})
        s.lists->selectSubcategoryAtIndex(index);
    EXPECT_TRUE(s.files->chosen.empty());
    EXPECT_EQ(s.lists->getCategoryNameAtIndex(9), "");
    EXPECT_EQ(s.lists->getPatternFileAtIndex(0), nullptr);

    auto empty = std::make_shared<DrumMachineFile>("Empty");
    // The scene has two styles, so the one pushed here lands in row 2.
    s.files->styles.push_back(empty);
    s.choose(*s.lists->styleHandler(), 2);
    EXPECT_EQ(s.lists->substyleHandler()->titleLabel()->text(), "Empty");
    EXPECT_EQ(s.lists->substyleHandler()->table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(s.lists->getSelectedSubcategory(), TableHelperDelegate::kNotFound);
    // A later sync must keep the chosen style although it has nothing below it.
    s.lists->syncTables();
    EXPECT_EQ(s.lists->substyleHandler()->titleLabel()->text(), "Empty");
    EXPECT_EQ(s.lists->patternHandler()->titleLabel()->text(), "") << "no substyle has a name";

    // Gone controller: every answer is empty.
    s.lists->dismissObject();
    // The scene still holds the delegate with its three styles, so the zero shows that the lists
    // have let go of it.
    EXPECT_EQ(s.lists->getCategoriesCount(), 0);
    EXPECT_EQ(s.lists->getSelectedCategory(), TableHelperDelegate::kNotFound);
}
