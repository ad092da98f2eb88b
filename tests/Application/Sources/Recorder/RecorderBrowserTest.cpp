// The project browser and the name editor on a scripted studio over real project folders:
// the list and its order, opening, preview, delete with its neighbour rule and the last
// project's question, duplicate names, and the name rules in both modes.

#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderBrowserItem.h"
#include "Application/Sources/Recorder/RecorderEditName.h"
#include "Application/Sources/Recorder/RecorderProjectNames.h"
#include "MTK/Nxux/Widgets/UXCustomTableCell.h"
#include "RecorderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace RecorderTest;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The base of the browser tests. Each instance empties the Documents folder on the way in and
// again on the way out, so a test sees just the folders it names and leaves nothing for the next
// one to list.
struct Browsing {
    // Project folders by name, the first one open.
    explicit Browsing(const Names& projects, bool tablet = false) : r(tablet)
    {
        // The error code overload keeps a failed removal from throwing. That matters most in the
        // destructor below, where an exception would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder(), ignored);
        for (const auto& name : projects) {
            fs::create_directories(folder() / name);
            // A folder alone is not enough: the scripted studio opens a project when its name is
            // in this set, so folders and set are filled together.
            r.studio.openable.insert(name);
        }
        // With no projects front() would be undefined, so the open name is left as the studio has
        // it.
        if (!projects.empty())
            r.studio.documentName = projects.front();
        r.studio.workingFolder = r.recorder->workingFolder();
        r.studio.newMakesFolder = true;
        browser = std::make_shared<RecorderBrowser>(r.recorder, false);
        // Asking for the view also fills the list, which is why many tests read files() or select
        // a row without calling loadList() first. The calls this makes on the studio are cleared
        // next, so tests can count their own from zero.
        browser->view();
        r.studio.calls.clear();
    }
    ~Browsing()
    {
        std::error_code ignored;
        fs::remove_all(folder(), ignored);
    }
    fs::path folder() const { return r.engine.home.Documents(); }
    // The button is an index into the alert's buttons, where 0 is Cancel and 1 the action. The
    // policy answers every later alert the same way until it is replaced, so a chain of two
    // questions gets the same answer twice.
    void answer(int button)
    {
        r.alerts.setAnswerPolicy([button](const Platform::Alert&) { return std::optional<int>(button); });
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& alert : r.alertsShown())
            out.push_back(alert.message);
        return out;
    }
    // Uses the same listing as the browser, so the names come sorted and plain files are left out.
    // Comparing it with files() shows whether the list on screen kept up with the disk.
    Names onDisk() const { return RecorderProjectNames::list(r.recorder->workingFolder()); }
    // No selection is a negative row and gives an empty name. A row past the end is not checked,
    // so the browser must keep its selection inside the list.
    std::string selectedName() const
    {
        const int row = browser->selected();
        return row < 0 ? "" : browser->files()[static_cast<std::size_t>(row)];
    }

    RecorderScreen r;
    std::shared_ptr<RecorderBrowser> browser;
};

TEST(RecorderBrowserList, ListsOnlyFoldersDigitsByValueAndSelectsTheOpenProject)
{
    // Compared as text, "Song 10" would come before "Song 2" because '1' sorts before '2'; by
    // value 2 comes before 10. The last name is not valid UTF-8 and must still be listed byte for
    // byte.
    Browsing b({"Song 10", "Song 2", "Take", "\xff\xfe odd"});
    std::ofstream(b.folder() / "Song 3 mix.wav") << "not a project";
    b.r.studio.documentName = "Song 10";
    b.browser->loadList();
    EXPECT_EQ(b.browser->files(), (Names{"Song 2", "Song 10", "Take", "\xff\xfe odd"}));
    EXPECT_EQ(b.selectedName(), "Song 10");

    // An open project missing from the list keeps the selection, brought within the list.
    b.browser->selectCell(3);
    // Row 3 was the last of four. With three rows left and no row matching the open name, 3 is
    // brought down to 2, which is "Take".
    fs::remove_all(b.folder() / "\xff\xfe odd");
    b.r.studio.documentName = "gone";
    b.browser->loadList();
    EXPECT_EQ(b.selectedName(), "Take");
}

TEST(RecorderBrowserList, RowsShowTheNamesAndOnlyTheSelectedOneIsLit)
{
    // The folders are given out of order on purpose: sorted, the open "Song 2" lands in row 1, so
    // the lit row can be neither the first created nor the first shown.
    Browsing b({"Song 2", "Song 10", "Song 1"});
    b.r.studio.documentName = "Song 2";
    b.browser->loadList();
    b.browser->table()->layoutIfNeeded();
    const Names expected{"Song 1", "Song 2", "Song 10"};
    for (int row = 0; row < 3; ++row) {
        const auto cell = std::dynamic_pointer_cast<UXCustomTableCell>(b.browser->table()->cellForRow({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        // The table cell is just a holder; the row's own controller hangs on
        // elementViewController, and the label and background belong to that.
        const auto item = std::dynamic_pointer_cast<RecorderBrowserItem>(cell->elementViewController);
        ASSERT_NE(item, nullptr) << row;
        EXPECT_EQ(item->docName->text(), expected[static_cast<std::size_t>(row)]);
        EXPECT_EQ(item->view()->backgroundColor(), Platform::UI::Color::white(row == 1 ? 0.2f : 0.0f)) << row;
    }
    // A row that selects itself opens a moment later, as a tap does.
    b.browser->helper()->setSelected(2);
    b.r.host.advance(0.25);
    EXPECT_EQ(b.r.studio.documentName, "Song 10");
}

TEST(RecorderBrowserList, ALoadClosesTheBrowserAtOnceAndOpensTheRowAMomentLater)
{
    Browsing b({"A", "B"});
    // The browser is put into the main view first, since a view that was never added has no
    // superview either and the check after onLoad() would prove nothing.
    b.browser->presentInMainView({0, 23, 320, 400});
    ASSERT_EQ(b.browser->view()->superview(), b.r.main->view());
    b.browser->onLoad(1);
    EXPECT_EQ(b.browser->view()->superview(), nullptr);
    // The two steps bracket the delay: nothing is opened after 0.15 s, and B is open by 0.25 s.
    b.r.host.advance(0.15);
    EXPECT_TRUE(b.r.studio.callsStarting("DocumentOpen").empty());
    b.r.host.advance(0.1);
    EXPECT_EQ(b.r.studio.callsStarting("DocumentOpen"), Names{"DocumentOpen B"});
    EXPECT_EQ(b.r.studio.documentName, "B");
}

TEST(RecorderBrowserList, PreviewPlaysTheSelectedProjectFromItsStartButNeverDuringARecording)
{
    Browsing b({"A", "B"});
    // A recording studio is also playing, so both flags are set. The refused preview must neither
    // switch projects nor stop the transport, as either would cut the take short.
    b.r.studio.recording = b.r.studio.playing = true;
    b.browser->selectCell(1);
    b.browser->onTogglePlay(true);
    EXPECT_TRUE(b.r.studio.callsStarting("DocumentOpen").empty());
    EXPECT_TRUE(b.r.studio.callsStarting("TransportStop").empty()) << "the recording goes on";

    b.r.studio.recording = b.r.studio.playing = false;
    // A is still open and stands at frame 30000. Preview has to open the selected B first and then
    // play from 0, not from where the transport was left.
    b.r.studio.position = 30000;
    b.browser->onTogglePlay(true);
    EXPECT_EQ(b.r.studio.documentName, "B");
    EXPECT_TRUE(b.r.studio.playing);
    EXPECT_EQ(b.r.studio.position, 0);
    EXPECT_TRUE(b.browser->previewOn());

    b.browser->onTogglePlay(false);
    EXPECT_FALSE(b.r.studio.playing);
    EXPECT_FALSE(b.browser->previewOn());
}

// One row of the delete table. The same name is expected to be open in the studio and selected in
// the list, so one field serves both checks.
struct DeleteCase {
    const char* name;
    int row;    // selected for the delete
    int button; // the answer to "Delete ...?"
    Names left; // on disk afterwards
    const char* open;
};

class RecorderBrowserDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(RecorderBrowserDelete, DeletesOnlyAfterTheAnswerAndOpensTheNeighbour)
{
    const auto& c = GetParam();
    Browsing b({"Song 1", "Song 2", "Song 3"});
    b.browser->selectCell(c.row);
    const std::string name = b.browser->files()[static_cast<std::size_t>(c.row)];
    // Makes the selected project the open one, because the neighbour rule applies when the open
    // project is the one that goes.
    b.r.studio.documentName = name;
    b.answer(c.button);
    b.browser->onDelete();
    // The question appears and is answered on the host's clock, not inside onDelete(), so time has
    // to pass before anything can be checked.
    b.r.host.advance(0.2);
    ASSERT_FALSE(b.r.alertsShown().empty());
    EXPECT_EQ(b.r.alertsShown().front().message, "Delete \"" + name + "\" ?");
    EXPECT_EQ(b.r.alertsShown().front().buttons, (Names{"Cancel", "Delete"}));
    EXPECT_EQ(b.onDisk(), c.left);
    EXPECT_EQ(b.browser->files(), c.left);
    EXPECT_EQ(b.r.studio.documentName, c.open);
    EXPECT_EQ(b.selectedName(), c.open);
}

// The neighbour is the row above, or the new first row when there is none above. Deleting row 1
// opens old row 0, "Song 1"; row 2 opens row 1, "Song 2"; row 0 opens what moves up into it, "Song
// 2". The lambda turns the case name into the test's suffix, so names must stay unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RecorderBrowserDelete,
                         testing::Values(DeleteCase{"Middle", 1, 1, {"Song 1", "Song 3"}, "Song 1"},
                                         DeleteCase{"First", 0, 1, {"Song 2", "Song 3"}, "Song 2"},
                                         DeleteCase{"Last", 2, 1, {"Song 1", "Song 2"}, "Song 2"},
                                         DeleteCase{"Cancelled", 1, 0, {"Song 1", "Song 2", "Song 3"}, "Song 2"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RecorderBrowserDeleteMore, AProjectOtherThanTheOpenOneGoesAndTheOpenOneComesBack)
{
    Browsing b({"A", "B", "C"});
    b.r.studio.documentName = "B";
    b.browser->loadList();
    // Selects C while B stays open, so the selected row and the open project differ. After the
    // delete the selection must return to B rather than to C's neighbour by position.
    b.browser->selectCell(2);
    b.answer(1);
    b.browser->onDelete();
    b.r.host.advance(0.2);
    EXPECT_EQ(b.onDisk(), (Names{"A", "B"}));
    EXPECT_EQ(b.r.studio.documentName, "B");
    EXPECT_EQ(b.selectedName(), "B");
}

TEST(RecorderBrowserDeleteMore, TheOnlyProjectGoesAfterTheSecondQuestionAndADefaultOneTakesItsPlace)
{
    Browsing b({"Song"});
    b.answer(1);
    b.browser->onDelete();
    // By now both questions are answered and the folder is gone, but no new project has been asked
    // for. The second advance carries the clock past that wait.
    b.r.host.advance(0.3);
    ASSERT_EQ(b.r.alertsShown().size(), 2u);
    EXPECT_EQ(b.r.alertsShown()[0].message, "Delete \"Song\" ?");
    EXPECT_EQ(b.r.alertsShown()[1].message, "At least one project must be active. Create a new one?");
    EXPECT_EQ(b.r.alertsShown()[1].buttons, (Names{"Cancel", "Yes"}));
    EXPECT_TRUE(b.onDisk().empty());
    EXPECT_TRUE(b.r.studio.callsStarting("DocumentNew").empty()) << "the new project waits a quarter second";
    b.r.host.advance(0.3);
    // With no folder left to count from, the default name starts again at 1.
    EXPECT_EQ(b.onDisk(), Names{"Untitled 1"});
    EXPECT_EQ(b.browser->files(), Names{"Untitled 1"});
    EXPECT_EQ(b.browser->selected(), 0);
}

TEST(RecorderBrowserDeleteMore, TheOnlyProjectStaysWhenTheSecondQuestionIsCancelled)
{
    Browsing b({"Song"});
    int asked = 0;
    // Answers the first question with Delete and the second with Cancel. The folder must survive,
    // which shows that nothing is removed until both answers are in.
    b.r.alerts.setAnswerPolicy([&asked](const Platform::Alert&) { return std::optional<int>(asked++ == 0 ? 1 : 0); });
    b.browser->onDelete();
    b.r.host.advance(1.0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(b.onDisk(), Names{"Song"});
    EXPECT_EQ(b.r.studio.documentName, "Song");
}

TEST(RecorderBrowserDeleteMore, ADeleteTheStudioRefusesLeavesTheListAndTheOpenProject)
{
    Browsing b({"A", "B"});
    // The user agrees but the studio reports failure. The list must still match the disk, and A
    // must stay open although B was the selected row.
    b.r.studio.deleteSucceeds = false;
    b.browser->selectCell(1);
    b.answer(1);
    b.browser->onDelete();
    b.r.host.advance(0.2);
    EXPECT_EQ(b.onDisk(), (Names{"A", "B"}));
    EXPECT_EQ(b.browser->files(), (Names{"A", "B"}));
    EXPECT_EQ(b.r.studio.documentName, "A");
}

TEST(RecorderBrowserDuplicate, TakesTheFirstFreeCopyNameAndOpensTheCopy)
{
    // The first copy has no number and the next one is 2, so with both taken the free name is
    // "Song copy 3".
    Browsing b({"Song", "Song copy", "Song copy 2"});
    // A file inside the project shows that the copy takes the contents along and not just an empty
    // folder of the right name.
    std::ofstream(b.folder() / "Song" / "take.wav") << "audio";
    b.answer(1);
    b.browser->onDuplicate();
    b.r.host.advance(0.2);
    ASSERT_EQ(b.messages(), Names{"Duplicate \"Song\" ?"});
    EXPECT_EQ(b.onDisk(), (Names{"Song", "Song copy", "Song copy 2", "Song copy 3"}));
    EXPECT_TRUE(fs::exists(b.folder() / "Song copy 3" / "take.wav"));
    EXPECT_EQ(b.r.studio.documentName, "Song copy 3");
    EXPECT_EQ(b.selectedName(), "Song copy 3");
}

TEST(RecorderBrowserDuplicate, NamesGoOnPastNinetyNineAndNeverReuseAFolder)
{
    // "Song copy" and the numbers 2 to 99 are all taken, so the search must go on to three digits
    // and give 100.
    Browsing b({"Song", "Song copy"});
    for (int n = 2; n <= 99; ++n)
        fs::create_directories(b.folder() / ("Song copy " + std::to_string(n)));
    EXPECT_EQ(RecorderProjectNames::duplicateName(b.r.recorder->workingFolder(), "Song"), "Song copy 100");
    // A plain file of the name is taken too.
    std::ofstream(b.folder() / "Take copy") << "x";
    // There is no "Take" folder here: the name is worked out from what stands in the folder,
    // without needing the source project to exist.
    EXPECT_EQ(RecorderProjectNames::duplicateName(b.r.recorder->workingFolder(), "Take"), "Take copy 2");
}

TEST(RecorderBrowserDuplicate, CommandsWithoutASelectionDoNothing)
{
    // An empty list has no row to act on. Each command must return before it asks a question or
    // reaches the studio, so the call record stays wholly empty.
    Browsing b({});
    b.browser->onDelete();
    b.browser->onDuplicate();
    b.browser->onCopy();
    b.r.host.advance(0.5);
    EXPECT_TRUE(b.r.alertsShown().empty());
    EXPECT_TRUE(b.r.studio.calls.empty());
}

// One name with the outcome expected in each mode. Null and the empty string mean different things
// here, so the test checks the pointer before it reads the text.
struct NameCase {
    const char* text;
    const char* newMessage; // null: accepted; "" refused silently
    const char* renameMessage;
};

constexpr const char* kSpecial = RecorderEditName::kSpecialCharacter;

// canSave() does more than answer in new mode: an accepted name creates the project at once.
// "Fresh" therefore gives one DocumentNew call and two folders there, but no call and one folder
// in rename mode. "Song" is refused in rename mode too, although it is the open project's own
// name.
TEST(RecorderEditNameRules, RefusesSeparatorsQuotesParentsAndTakenNamesInBothModes)
{
    const std::vector<NameCase> cases{
        {"a/b", kSpecial, kSpecial},
        {"a\\b", kSpecial, kSpecial},
        {"a\"b", kSpecial, kSpecial},
        {"it's", kSpecial, kSpecial},
        {"..", kSpecial, kSpecial},
        {"../Escape", kSpecial, kSpecial},
        {"", "", ""},
        {"Song", RecorderEditName::kCreateTaken, RecorderEditName::kRenameTaken},
        {"Fresh", nullptr, nullptr},
    };
    for (const bool newMode : {true, false}) {
        for (const auto& c : cases) {
            // A new fixture for each name, because alerts add up and an accepted "Fresh" leaves a
            // folder that would make the same name taken.
            Browsing b({"Song"});
            auto editor = std::make_shared<RecorderEditName>(b.r.recorder, newMode);
            editor->view();
            const char* expected = newMode ? c.newMessage : c.renameMessage;
            EXPECT_EQ(editor->canSave(c.text), expected == nullptr) << c.text << " new " << newMode;
            // The refusal is returned at once but its alert comes later, so the messages are read
            // after the clock has moved.
            b.r.host.advance(0.2);
            const Names shown = b.messages();
            if (expected == nullptr || *expected == '\0')
                EXPECT_TRUE(shown.empty()) << c.text;
            else
                EXPECT_EQ(shown, Names{expected}) << c.text << " new " << newMode;
            EXPECT_EQ(b.r.studio.callsStarting("DocumentNew").size(), newMode && !expected ? 1u : 0u) << c.text;
            EXPECT_EQ(b.onDisk().size(), newMode && !expected ? 2u : 1u) << "nothing written outside: " << c.text;
        }
    }
}

TEST(RecorderEditNameRules, NewModeOffersTheNextNameAndRenameModeRenamesWhenEditingEnds)
{
    {
        Browsing b({"Song"});
        auto editor = std::make_shared<RecorderEditName>(b.r.recorder, true);
        editor->view();
        // "Song" carries no Untitled number, so the offered name begins at 1.
        EXPECT_EQ(editor->documentName->text(), "Untitled 1");
        EXPECT_EQ(editor->documentName->placeholder(), "Project Name");
    }
    Browsing b({"Song"});
    auto editor = std::make_shared<RecorderEditName>(b.r.recorder, false);
    // Added to the main view so that the superview check after onSave() shows a real removal.
    b.r.main->view()->addSubview(editor->view());
    EXPECT_EQ(editor->documentName->text(), "Song");
    editor->documentName->setText("Renamed");
    editor->onSave();
    EXPECT_EQ(b.r.studio.callsStarting("DocumentRename"), Names{"DocumentRename Renamed"});
    EXPECT_EQ(editor->view()->superview(), nullptr);
}

TEST(RecorderEditNameRules, TheRecordersNewProjectButtonOpensTheEditorExceptWhileRecording)
{
    Browsing b({"Song"});
    // While recording the button must not even build an editor, so the recorder's editName stays
    // null.
    b.r.studio.recording = b.r.studio.playing = true;
    b.r.recorder->hitNewDocument();
    EXPECT_EQ(b.r.recorder->editName, nullptr);
    b.r.studio.recording = b.r.studio.playing = false;
    b.r.recorder->hitNewDocument();
    // Holds its own reference, so the editor can still be looked at after onSave() has closed it,
    // whatever the recorder does with its own pointer.
    const auto editor = b.r.recorder->editName;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->view()->superview(), b.r.main->view());
    EXPECT_EQ(editor->saveButton->titleForState(Platform::UI::kStateNormal), "Create");
    editor->documentName->setText("Fresh");
    editor->onSave();
    EXPECT_EQ(b.r.studio.callsStarting("DocumentNew"), Names{"DocumentNew Fresh"});
    EXPECT_EQ(b.onDisk(), (Names{"Fresh", "Song"}));
    EXPECT_EQ(editor->view()->superview(), nullptr);
}

TEST(RecorderEditNameLayout, OnBothIdiomsRealTapsOnTheLayoutsButtonsCreateOrCancel)
{
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        Browsing b({"Song"}, tablet);
        // The main view stands in the window, as the program's does, so that taps reach it.
        const auto main = b.r.main->view();
        b.r.host.window().addSubview(main);
        main->setFrame(b.r.host.window().bounds());
        b.r.recorder->hitNewDocument();
        auto editor = b.r.recorder->editName;
        ASSERT_TRUE(editor && editor->saveButton && editor->cancelButton);
        EXPECT_EQ(editor->view()->frame().width(), tablet ? 1024.0f : 320.0f) << "a tablet dims the whole screen";
        editor->documentName->setText("Fresh");
        // A real tap goes through the window, so it also proves that the button is wired to its
        // action and not covered by another view; calling onSave() directly would miss both.
        b.r.tap(*editor->saveButton);
        EXPECT_EQ(b.r.studio.callsStarting("DocumentNew"), Names{"DocumentNew Fresh"});
        EXPECT_EQ(editor->view()->superview(), nullptr);

        b.r.recorder->hitRecorderName();
        // The name label opens an editor in rename mode, so the pointer is fetched again instead
        // of using the one just closed.
        editor = b.r.recorder->editName;
        ASSERT_TRUE(editor && editor->cancelButton);
        editor->documentName->setText("Other");
        b.r.tap(*editor->cancelButton);
        EXPECT_TRUE(b.r.studio.callsStarting("DocumentRename").empty());
        EXPECT_EQ(editor->view()->superview(), nullptr);
    }
}

TEST(RecorderEditNameRules, CancelRenamesNothing)
{
    Browsing b({"Song"});
    auto editor = std::make_shared<RecorderEditName>(b.r.recorder, false);
    // The editor needs a superview here as well, or its removal by onCancel() could not be seen.
    b.r.main->view()->addSubview(editor->view());
    editor->documentName->setText("Other");
    editor->onCancel();
    EXPECT_TRUE(b.r.studio.callsStarting("DocumentRename").empty());
    EXPECT_EQ(editor->view()->superview(), nullptr);
}

} // namespace

namespace {

TEST(RecorderBrowserPresentation, ATabletShowsAPopoverOfTheBrowsersSizeThatTheBrowserCloses)
{
    RecorderScreen r{true};
    r.recorder->presentBrowserFromViewController(r.recorder, {900, 700, 40, 40});
    const auto browser = r.recorder->browser;
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(browser->popover(), nullptr);
    EXPECT_TRUE(browser->popover()->isPopoverVisible());
    EXPECT_EQ(browser->popover()->popoverContentSize(), RecorderBrowser::kFrame.size);
    EXPECT_EQ(browser->popover()->contentViewController(), browser);
    // The browser drops its popover when it closes, so this copy keeps the object alive for the
    // visibility check.
    const auto popover = browser->popover();
    browser->onCloseBrowser();
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(browser->popover(), nullptr) << "the popover is let go";
    // The tips are offered on the phone's close path and not here; the next test expects exactly
    // one offer.
    EXPECT_EQ(r.main->helpTipsAsked, 0);
}

TEST(RecorderBrowserPresentation, APhoneRemovesTheBrowserAndOffersTheTipsAndEachOpeningMakesANewList)
{
    RecorderScreen r{false};
    r.recorder->hitBrowser();
    // Holding the first browser also keeps its address in use, so the later comparison cannot be
    // fooled by a second one built in the same place.
    const auto first = r.recorder->browser;
    ASSERT_NE(first, nullptr);
    first->onCloseBrowser();
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(r.main->helpTipsAsked, 1);
    r.recorder->hitBrowser();
    EXPECT_NE(r.recorder->browser, first);
    EXPECT_EQ(r.recorder->browser->view()->superview(), r.main->view());
}

} // namespace

namespace {

// Adds the render side to the base: one project, and every question answered with the action
// button unless a test sets another policy.
struct Mixdown : Browsing {
    Mixdown() : Browsing({"Song"}) { answer(1); }
    fs::path mix() const { return folder() / "Song mix.wav"; }
    // Plays the engine's part by calling a listener method on whoever listens now, then lets a
    // moment pass so the browser can act on it. A failed assertion here leaves this helper but not
    // the calling test.
    void report(void (MultiTraxListener::*what)())
    {
        ASSERT_NE(r.studio.delegate, nullptr);
        (r.studio.delegate->*what)();
        r.host.advance(0.05);
    }
    bool recorderListens() const { return r.studio.delegate == &r.recorder->multiTraxEvents(); }
    // The studio left bounce mode and real time came back.
    bool backInRealTime() const
    {
        // The second search starts at the place where bounce mode went off, so a ReturnToRealtime
        // recorded before that does not count. The order matters, not just that both calls were
        // made.
        const auto& calls = r.studio.calls;
        const auto off = std::find(calls.begin(), calls.end(), "SetBounceMode 0 0");
        return off != calls.end() && std::find(off, calls.end(), "ReturnToRealtime") != calls.end();
    }
};

TEST(RecorderBrowserMixdown, RendersTheMixIntoDocumentsAndTellsTheSongPlayerTwoSecondsAfterItEnds)
{
    Mixdown m;
    m.browser->onMixdown();
    m.r.host.advance(0.2);
    ASSERT_EQ(m.messages(), Names{"Mixdown \"Song\" to \"Song Mix\" ?"});
    EXPECT_EQ(m.r.studio.callsStarting("BounceTracksTo"), Names{"BounceTracksTo " + m.mix().string() + " 1"});
    EXPECT_FALSE(m.recorderListens()) << "the browser hears its own render";
    // The engine reports percent and the browser keeps a fraction, so 40 becomes 0.4.
    m.r.studio.delegate->OnBounceTracksProgress(40.0f);
    m.r.host.advance(0.05);
    EXPECT_FLOAT_EQ(m.browser->progress(), 0.4f);
    // The test puts the finished file in place itself before it reports the end of the render.
    std::ofstream(m.mix()) << "the render";
    m.report(&MultiTraxListener::OnBounceTracksDone);
    EXPECT_TRUE(m.backInRealTime());
    EXPECT_TRUE(m.recorderListens());
    // With the 0.05 s inside report() this is 1.55 s after the end, and the question is still the
    // sole message. Another 0.6 s makes 2.15 s, past the two seconds.
    m.r.host.advance(1.5);
    EXPECT_EQ(m.messages().size(), 1u);
    m.r.host.advance(0.6);
    EXPECT_EQ(m.messages().back(), RecorderBrowser::kSongDone);
    EXPECT_EQ(m.browser->task(), RecorderBrowser::Task::None);
}

TEST(RecorderBrowserMixdown, AnExistingMixIsReplacedOnlyAfterTheAnswer)
{
    for (const int button : {0, 1}) {
        Mixdown m;
        std::ofstream(m.mix()) << "older mix";
        m.answer(button);
        // This entry goes straight to the export, so the first alert is about the existing file
        // and not the mixdown question.
        m.browser->doExportFileSharing();
        m.r.host.advance(0.2);
        ASSERT_FALSE(m.r.alertsShown().empty());
        EXPECT_EQ(m.r.alertsShown().front().title, "File exists");
        EXPECT_EQ(m.r.alertsShown().front().message, "Replace existing file \"Song mix.wav\" ?");
        EXPECT_EQ(m.r.alertsShown().front().buttons, (Names{"Cancel", "Replace"}));
        EXPECT_EQ(m.r.studio.callsStarting("BounceTracksTo").size(), button == 1 ? 1u : 0u) << button;
        // The file is there after either answer: agreeing to replace it does not remove it before
        // the new render is finished.
        EXPECT_TRUE(fs::exists(m.mix()));
    }
}

TEST(RecorderBrowserMixdown, AFailedRenderSaysSoAndGivesTheStudioBackWithTheOlderMixWhole)
{
    Mixdown m;
    std::ofstream(m.mix()) << "older mix";
    m.browser->doExportFileSharing();
    m.r.host.advance(0.2);
    m.report(&MultiTraxListener::OnBounceTracksError);
    EXPECT_EQ(m.messages().back(), RecorderBrowser::kMixdownFailed);
    EXPECT_TRUE(m.backInRealTime());
    EXPECT_TRUE(m.recorderListens());
    // Reads the content back, because a file that merely exists could have been cut to nothing
    // when the render began.
    std::ifstream older(m.mix());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older mix");
    EXPECT_EQ(m.browser->task(), RecorderBrowser::Task::None);
}

TEST(RecorderBrowserMixdown, ACancelAbortsTheRenderAndTheEnginesErrorReportShowsNothing)
{
    Mixdown m;
    m.browser->doMixdown();
    // doMixdown() asks nothing and starts at once, so the cancel can follow without moving the
    // clock.
    m.browser->onCancelProgressOperation();
    EXPECT_EQ(m.r.studio.callsStarting("BounceTracksAbort").size(), 1u);
    EXPECT_TRUE(m.backInRealTime());
    // The abort makes the engine report an error as well. It arrives after the user's own cancel,
    // so it must not raise the failure alert; three seconds also outlast the delayed success
    // message.
    m.r.studio.delegate->OnBounceTracksError();
    m.r.host.advance(3.0);
    EXPECT_TRUE(m.r.alertsShown().empty());
    EXPECT_TRUE(m.recorderListens());
}

TEST(RecorderBrowserMixdown, ARenderThatCannotStartShowsNothingAndLeavesNoBounceMode)
{
    Mixdown m;
    // The start fails after bounce mode was switched on, so the browser has to undo it on this
    // path too or the studio would stay out of real time.
    m.r.studio.bounceStarts = false;
    m.browser->doMixdown();
    m.r.host.advance(3.0);
    EXPECT_TRUE(m.r.alertsShown().empty());
    EXPECT_TRUE(m.backInRealTime());
    EXPECT_TRUE(m.recorderListens());
    EXPECT_EQ(m.browser->task(), RecorderBrowser::Task::None);
}

TEST(RecorderBrowserMixdown, ABrowserGoneMidRenderAbandonsItAndTheRecorderListensAgain)
{
    Mixdown m;
    m.browser->doMixdown();
    // Drops the browser while the studio still has it as listener. Its teardown must abort the
    // render and hand the listener role back, or the next report would reach a destroyed object.
    m.browser.reset();
    EXPECT_EQ(m.r.studio.callsStarting("BounceTracksAbort").size(), 1u);
    EXPECT_TRUE(m.recorderListens());
}

} // namespace
