// The help balloons: which text and pointer a marker gets from the strings table, their
// look, the blocker under them, and when they show; which anchor panel each screen id takes.

#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Platform::UI;

// A screen with a help button and an anchor panel of markers, and a small strings table.
class TooltipsFixture {
public:
    // The table is the raw JSON of a strings file, so each test states its own texts. No help
    // button is selected and no balloon opened here; a test does both itself.
    explicit TooltipsFixture(const std::string& table, bool tablet = false)
        : host(tablet ? "pad" : "phone"), root(std::make_shared<ViewController>())
    {
        // The stream is a temporary, so it is closed and its text written out by the end of this
        // line, before the strings table is given the folder.
        std::ofstream(folder / "Tooltips.json") << table;
        host.setRoot(root);
        helpButton = Button::make(Rect(10, 400, 40, 30));
        root->view()->addSubview(helpButton);
        tips.configure(tablet, true);
        tips.setStrings(std::make_shared<StringsTable>(std::vector<std::filesystem::path>{folder.Path()}));
        tips.setHelpButton(helpButton);
        // The anchor covers the whole of the root view, so a marker's frame can be read as a
        // position on the screen.
        anchor = View::make(root->view()->bounds());
        root->view()->addSubview(anchor);
    }
    // Balloons still up would outlive the window they stand in.
    ~TooltipsFixture() { tips.closeTips(); }
    TooltipsFixture(const TooltipsFixture&) = delete;
    TooltipsFixture& operator=(const TooltipsFixture&) = delete;

    // The tag is the number that ends a key in the strings table: tag 3 on the screen id "Tools"
    // is looked up as "Tools3" or, say, "Tools_DOWN_3".
    View::Ptr marker(int tag, Rect frame)
    {
        auto m = View::make(frame);
        m->setTag(tag);
        anchor->addSubview(m);
        return m;
    }
    // Gives the balloons of the first open panel only, which is enough while a test has one screen
    // open. The list changes with the next open or close, so copy a balloon's pointer out to keep
    // it beyond that.
    const std::vector<std::shared_ptr<CalloutView>>& balloons() const
    {
        // Static because the function returns a reference, which must still hold after the call.
        static const std::vector<std::shared_ptr<CalloutView>> none;
        return tips.visiblePanels().empty() ? none : tips.visiblePanels().front().panelTooltips;
    }

    // Members are destroyed from the last to the first, so the tips go before the anchor, the help
    // button and the host that they work on.
    TestSupport::TempFolder folder;
    TestSupport::UI::Host host;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<Button> helpButton;
    View::Ptr anchor;
    TWTooltips tips;
};

// The plain key is tried against a suffixed one for the same marker, then a suffix without a
// pointer against one with a direction. The help button stays unselected throughout: opening a
// view's tips directly does not depend on it.
TEST(TWTooltips, APlainTextWinsAndSuffixedTextsChooseTheDirectionAndThePointer)
{
    TooltipsFixture f(R"({"Tools3": "Tap tempo", "Tools_DOWN_3": "not this one",
                          "Stomp_DOWN_2": "not this either", "Stomp_NOPOINTER_2": "Model list",
                          "Stomp_UP_5": "Level"})");
    f.marker(3, Rect(100, 200, 40, 40));
    f.marker(4, Rect(20, 20, 40, 40)); // no text anywhere: no balloon
    f.tips.openTipsInView(f.anchor, "Tools");
    ASSERT_EQ(f.balloons().size(), 1u);
    // Held here: the panel lets go of its balloons when the next screen's open.
    const auto tools = f.balloons()[0];
    EXPECT_EQ(tools->text(), "Tap tempo");
    // Any and not Down shows that "Tools_DOWN_3" gave neither its text nor its direction once
    // "Tools3" was found.
    EXPECT_EQ(tools->style().direction, CalloutView::Direction::Any);
    EXPECT_EQ(tools->style().pointerSize, 6.0f);
    EXPECT_TRUE(tools->isShown());

    // The anchor now holds the tags 3, 4, 2 and 5 in that order. "Stomp" has texts for 2 and 5
    // alone, so those become balloons 0 and 1, in the order of the markers.
    f.marker(2, Rect(100, 300, 40, 40));
    f.marker(5, Rect(100, 100, 40, 40));
    f.tips.openTipsInView(f.anchor, "Stomp");
    ASSERT_EQ(f.tips.visiblePanels().size(), 1u) << "the previous screen's balloons went";
    EXPECT_FALSE(tools->isShown());
    ASSERT_EQ(f.balloons().size(), 2u);
    const auto& model = *f.balloons()[0];
    EXPECT_EQ(model.text(), "Model list");
    // A size of zero is how a balloon without a pointer is expressed; its direction is still set,
    // to Down.
    EXPECT_EQ(model.style().pointerSize, 0.0f);
    EXPECT_EQ(model.style().direction, CalloutView::Direction::Down);
    const auto& level = *f.balloons()[1];
    EXPECT_EQ(level.text(), "Level");
    EXPECT_EQ(level.style().direction, CalloutView::Direction::Up);
    EXPECT_EQ(level.style().pointerSize, 6.0f);
    EXPECT_FALSE(level.pointsDown()) << "an up pointer puts the balloon below its marker";
}

TEST(TWTooltips, BalloonsHaveTheSharedLookOnEachIdiom)
{
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        TooltipsFixture f(R"({"MainPad1": "Rig", "Tools1": "Rig"})", tablet);
        f.marker(1, Rect(100, 200, 40, 40));
        // The two idioms use different screen ids, and the table has the same text under both, so
        // the same checks serve each.
        f.tips.openTipsInView(f.anchor, tablet ? "MainPad" : "Tools");
        ASSERT_EQ(f.balloons().size(), 1u);
        // This refers into the first balloon, which the second open below replaces, so it must not
        // be read after that.
        const auto& style = f.balloons()[0]->style();
        EXPECT_EQ(style.background, Color::white(240.0f / 255.0f));
        EXPECT_EQ(style.border, Color::white(123.0f / 255.0f));
        EXPECT_EQ(style.text, Color::white(0));
        EXPECT_EQ(style.font.size(), tablet ? 13.0f : 14.0f);
        EXPECT_TRUE(style.popIn);
        EXPECT_FALSE(style.tapToDismiss);
        EXPECT_EQ(style.maximumWidth, CalloutView::kMaximumWidth);
        // The limit is tested through a fresh open, and the balloon is fetched again for its
        // width: 60 points in place of the usual maximum.
        f.tips.limitTooltipsWidth = true;
        f.tips.openTipsInView(f.anchor, tablet ? "MainPad" : "Tools");
        EXPECT_EQ(f.balloons()[0]->style().maximumWidth, 60.0f);
    }
}

// Follows help from off to on to off again. The strings are the same all along, so only the
// button's state decides whether the first and last calls leave balloons up.
TEST(TWTooltips, TipsShowOnlyWhileHelpIsSelectedAndTheBlockerLetsTouchesThrough)
{
    TooltipsFixture f(R"({"Tools1": "Rig"})");
    f.marker(1, Rect(100, 200, 40, 40));
    f.tips.displayTipsIfNecessary("Tools");
    EXPECT_TRUE(f.tips.visiblePanels().empty()) << "help is off";

    f.helpButton->setSelected(true);
    f.tips.openTipsInView(f.anchor, "Tools");
    ASSERT_NE(f.tips.blockerView(), nullptr);
    EXPECT_EQ(f.tips.blockerView()->superview(), f.anchor);
    // A touch where only the blocker is reaches the view beneath; one on a balloon is the balloon's.
    EXPECT_EQ(f.host.window().hitTest({300, 20}), f.anchor);
    // Keeps the balloon alive past the closing below, when the panel's list no longer has it.
    const auto balloon = f.balloons()[0];
    // Converting to a null view gives window coordinates, which is what the window's hit test
    // takes.
    const Point onBalloon = balloon->convertPointTo({balloon->bounds().midX(), balloon->bounds().midY()}, nullptr);
    EXPECT_EQ(f.host.window().hitTest(onBalloon), balloon);

    f.helpButton->setSelected(false);
    // The same call that shows balloons also takes them down when it finds help switched off, so
    // the test needs no separate close.
    f.tips.displayTipsIfNecessary("Tools");
    EXPECT_TRUE(f.tips.visiblePanels().empty());
    EXPECT_FALSE(balloon->isShown()) << "closed at once, without animation";
    // The blocker object is still there after closing; it has just left the anchor.
    EXPECT_EQ(f.tips.blockerView()->superview(), nullptr);
}

// Panel 0 is the answer for an id without a panel: an empty one, or one that belongs to the other
// idiom, as "MainPad" on the phone and "Tools" on the tablet.
TEST(TooltipsViewController, EachScreenIdHasItsAnchorPanel)
{
    // The first flag picks the tablet and the second the standard set of panels over the branded
    // one.
    const TooltipsViewController phone(false, true), pad(true, true), padBranded(true, false);
    const std::vector<std::pair<const char*, int>> phoneIds = {{"Tools", 1},
                                                               {"Presets", 2},
                                                               {"Fx", 3},
                                                               {"Stomp", 4},
                                                               {"RecorderPanel", 5},
                                                               {"RecorderBrowser", 6},
                                                               {"RecorderMixer", 7},
                                                               {"RecorderMaster", 8},
                                                               {"Song", 9},
                                                               {"MIDIBrowser", 10},
                                                               {"Studio", 11},
                                                               {"Amp", 12},
                                                               {"Drums", 13},
                                                               {"DrumsMix", 14},
                                                               {"MainPad", 0},
                                                               {"", 0}};
    for (const auto& [id, panel] : phoneIds)
        EXPECT_EQ(phone.panelNumberForId(id), panel) << id;
    // The columns are the id, its standard panel and its branded one. Only three ids differ:
    // "ToolsPad" goes from 7 to 12, "PresetsPad" from 8 to 13 and "SongPad" from 11 to 14.
    const std::vector<std::tuple<const char*, int, int>> padIds = {
        {"MainPad", 1, 1},   {"RecorderPad", 2, 2},      {"RecorderSendsPad", 3, 3}, {"RecorderMasterPad", 4, 4},
        {"StudioPad", 5, 5}, {"StudioNoStripPad", 6, 6}, {"ToolsPad", 7, 12},        {"PresetsPad", 8, 13},
        {"DrumsPad", 9, 9},  {"DrumsStudioPad", 10, 10}, {"SongPad", 11, 14},        {"Tools", 0, 0}};
    for (const auto& [id, standard, branded] : padIds) {
        EXPECT_EQ(pad.panelNumberForId(id), standard) << id;
        EXPECT_EQ(padBranded.panelNumberForId(id), branded) << id;
    }
}

} // namespace
