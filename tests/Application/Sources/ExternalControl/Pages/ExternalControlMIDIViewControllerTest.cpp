/*
 * Runs the MIDI associations page inside its real panel on a headless window, with a fake engine
 * that holds the association list and records the calls made on it. A MidiPage opens the panel and
 * pushes the page through the chooser's table; the tests then press the page's buttons or call its
 * handlers directly. Results are read from the rows on screen, the engine's recorded calls, the
 * alerts kept by the sink and the panel's close and open notices. A test that changes the engine's
 * list directly still sees the old rows until the page rebuilds them, on viewWillAppear or a
 * program change notice.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDIViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "Application/Sources/ExternalControl/Pages/MidiAssociationsBrowserElem.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"

#include "ExternalControlScreen.h"

#include <algorithm>

using namespace Platform::UI;
using ExternalControlTest::ExternalControlScreen;

namespace {

// The panel open on its MIDI page, over three associations, the promotion already declined.
struct MidiPage : ExternalControlScreen {
    // The list, the studio and the promotion flag are set before the panel opens, so that the
    // page's first showing already finds them.
    explicit MidiPage(bool tablet, bool declined = true) : ExternalControlScreen(tablet), shell(makeShell(tablet))
    {
        engine.midiAssociations = {{"Amp Gain", 20, 0xB0}, {"Delay Mix", 21, 0xB0}, {"Wah Pedal", 22, 0xB0}};
        // Deleting a row saves the document through this studio, whose recorded calls the deletion
        // test counts.
        engine.recorderStudio = &studio;
        engine.defaults->SetBool(ExternalControlMIDIViewController::kSkipAdsKey, declined);
        // These two notices are how the page asks the panel to give way and to come back. Opening
        // the panel with shell->open posts neither, which is why the tests can expect "close" as
        // the first entry.
        closes = engine.notices.AddObserver(ExternalControlViewController::kCloseNotification,
                                            [this](const Platform::Notification&) { notices.push_back("close"); });
        opens = engine.notices.AddObserver(ExternalControlViewController::kOpenNotification,
                                           [this](const Platform::Notification&) { notices.push_back("open"); });
        shell->open(midiSwitch);
        // Time is run on after the opening and again after the push, so that both are over before
        // a test touches the page.
        host.advance(1);
        shell->rootViewController()->didSelectRowAtIndexPath(*shell->rootViewController()->tableView(),
                                                             {0, ExternalControlRootViewController::kMidiRow});
        host.advance(1);
        page = std::dynamic_pointer_cast<ExternalControlMIDIViewController>(
            shell->rootViewController()->midiViewController());
    }
    // The row on screen: its name and controller labels.
    std::pair<std::string, std::string> row(int index) const
    {
        auto* element =
            dynamic_cast<MidiAssociationsBrowserElem*>(page->tableBrowser->getViewControllerForIndex(index));
        // A missing row gives a pair that matches no expected text, so the comparison fails with a
        // readable message and no null pointer is followed.
        if (!element)
            return {"(none)", "(none)"};
        return {element->label1->text(), element->label4->text()};
    }
    std::vector<std::string> alertMessages() const
    {
        std::vector<std::string> messages;
        for (const auto& alert : alertSink.Shown())
            messages.push_back(alert.message);
        return messages;
    }
    float keyboardHeight()
    {
        // The height depends on the orientation, which differs between the tablet and phone
        // screens, so it is asked of the window each time.
        const auto& window = host.window();
        return window.profile().keyboardHeight(window.orientation());
    }
    static void press(const std::shared_ptr<Button>& button) { button->sendActionsForControlEvents(kTouchUpInside); }
    // Starts editing the selected row and replaces the whole text of the field. Nothing is stored
    // until confirm() is called or, on a tablet, the keyboard is hidden.
    void edit(const std::string& typed)
    {
        press(page->barButtonEdit);
        page->editField()->setText(typed);
    }
    // The tablet's bar and the phone's have a field and a Done button each. The field now in use
    // tells which button belongs to it.
    void confirm() { press(page->editField() == page->padEditText ? page->padEditDoneButton : page->editDoneButton); }

    RecorderTest::FakeRecorderStudio studio;
    std::shared_ptr<ExternalControlViewController> shell;
    std::shared_ptr<ExternalControlMIDIViewController> page;
    std::vector<std::string> notices;
    // Declared last and so destroyed first, while the vector their callbacks write into still
    // exists.
    Platform::NotificationObserver closes, opens;
};

} // namespace

TEST(ExternalControlMIDIPage, AnEmptyListShowsItsNoticeAndOffersNothingToEditOrDelete)
{
    MidiPage screen(false);
    screen.engine.midiAssociations.clear();
    // The page was first shown over three associations, so it has to appear again to read the
    // emptied list.
    screen.page->viewWillAppear(false);
    auto& page = *screen.page;
    EXPECT_EQ(page.title(), "MIDI");
    EXPECT_FALSE(page.noItemsView->isHidden());
    // The browser reports -1 when no row is selected.
    EXPECT_EQ(page.tableBrowser->selected(), -1);
    for (const auto& button : {page.barButtonEdit, page.barButtonDelete}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(button->isUserInteractionEnabled());
    }
    // Called directly, past the disabled buttons: the handlers must do nothing by themselves when
    // no row is selected.
    page.onEdit();
    page.onDelete();
    EXPECT_FALSE(page.isEditing());
    EXPECT_TRUE(screen.engine.callsNamed("midiAssociationDeleteEntry").empty());
}

TEST(ExternalControlMIDIPage, RowsReadTheShownNameAndControllerAndTheFirstIsSelected)
{
    MidiPage screen(true);
    auto& page = *screen.page;
    EXPECT_TRUE(page.noItemsView->isHidden());
    EXPECT_EQ(page.tableBrowser->selected(), 0);
    EXPECT_TRUE(page.barButtonEdit->isEnabled());
    // The engine's entry is "Amp Gain" with controller 20. The row shows the name in brackets and
    // the number after "CC ".
    EXPECT_EQ(screen.row(0), (std::pair<std::string, std::string>{"[Amp Gain]", "CC 20"}));
    EXPECT_EQ(screen.row(2), (std::pair<std::string, std::string>{"[Wah Pedal]", "CC 22"}));
    auto* selected = dynamic_cast<MidiAssociationsBrowserElem*>(page.tableBrowser->getViewControllerForIndex(0));
    ASSERT_NE(selected, nullptr);
    EXPECT_FALSE(selected->backForSelected->isHidden());
    EXPECT_EQ(selected->label1->textColor(), Color::white(0)) << "black on the lit row";
    EXPECT_EQ(screen.row(1).first, "[Delay Mix]");
    EXPECT_TRUE(page.navigationItem().rightBarButtonItem) << "the Setup button, the promotion declined";
}

TEST(ExternalControlMIDIPage, DeletingKeepsThePlaceClearsPastTheEndAndSavesEachTime)
{
    MidiPage screen(false);
    auto& page = *screen.page;
    page.tableBrowser->setSelected(1);
    MidiPage::press(page.barButtonDelete);
    // The first number is the index of the selected row.
    EXPECT_EQ(screen.engine.callsNamed("midiAssociationDeleteEntry"),
              std::vector<std::string>{"midiAssociationDeleteEntry 1 0"});
    // Deleting row 1 of Amp Gain, Delay Mix and Wah Pedal moves Wah Pedal from 2 to 1. The
    // selected index stays the same, so the selection now falls on a different association.
    EXPECT_EQ(page.tableBrowser->selected(), 1) << "the row that moved up is selected";
    EXPECT_EQ(screen.row(1).first, "[Wah Pedal]");

    page.onDelete(); // the last row
    // Two rows were left, 0 and 1. Once row 1 is gone its index is past the end, and the selection
    // is cleared instead of moving up to row 0.
    EXPECT_EQ(page.tableBrowser->selected(), -1);
    EXPECT_FALSE(page.barButtonEdit->isEnabled());
    EXPECT_FALSE(page.barButtonDelete->isEnabled());
    EXPECT_TRUE(page.noItemsView->isHidden()) << "one row is left";

    // The handler works on the selected row and the last deletion left none, so one has to be
    // chosen again.
    page.tableBrowser->setSelected(0);
    page.onDelete(); // the only row
    EXPECT_FALSE(page.noItemsView->isHidden());
    EXPECT_EQ(page.tableBrowser->count(), 0);
    // One save for each of the three deletions, and none from anything else the page did.
    EXPECT_EQ(std::count(screen.studio.calls.begin(), screen.studio.calls.end(), "DocumentSave"), 3);
}

TEST(ExternalControlMIDIPage, AConfirmedNumberIsStoredOnTheReceiveChannelAndABadOneIsRefused)
{
    struct Case {
        const char* typed;
        // The engine's receive channel setting. 16 is a valid setting here, though it does not fit
        // in the four channel bits of a command byte.
        int channel;
        int stored; // -1: refused
    };
    // Too long for any built-in integer type, so it must be refused and not wrap round into the
    // range. It is declared outside the loop because the case keeps only a pointer to its
    // characters.
    const std::string forty(40, '9');
    // The text is read as a leading number: " 64x" gives 64, and text without digits gives 0,
    // which is a valid controller. 128 and -1 lie just outside the two ends of the range.
    for (const Case& c : {Case{"127", 16, 127}, Case{"0", 3, 0}, Case{"", 0, 0}, Case{"abc", 15, 0},
                          Case{" 64x", 16, 64}, Case{"128", 16, -1}, Case{"-1", 16, -1}, Case{forty.c_str(), 16, -1}}) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" on channel " + std::to_string(c.channel));
        // A new screen for each case, so that calls and alerts recorded for one number are not
        // counted for the next.
        MidiPage screen(false);
        screen.engine.midiChannel = c.channel;
        screen.edit(c.typed);
        screen.confirm();
        const auto replaced = screen.engine.callsNamed("midiAssociationReplaceEntry");
        if (c.stored < 0) {
            EXPECT_TRUE(replaced.empty());
            EXPECT_EQ(screen.alertMessages(), std::vector<std::string>{"Control must be from 0 to 127"});
            EXPECT_TRUE(screen.page->isEditing()) << "the bar stays for another number";
            EXPECT_NE(screen.page->editBar()->superview(), nullptr);
        } else {
            // A control change command is 0xB0 with the channel in its low four bits. Channel 3
            // gives 0xB3, or 179, and channel 15 gives 0xBF, or 191, while the setting 16 is
            // written as channel bits 0, giving 176.
            const int command = 0xB0 | (c.channel == 16 ? 0 : c.channel);
            EXPECT_EQ(replaced, std::vector<std::string>{"midiAssociationReplaceEntry 0 " + std::to_string(c.stored) +
                                                         " " + std::to_string(command)});
            EXPECT_TRUE(screen.alertMessages().empty());
            EXPECT_FALSE(screen.page->isEditing());
            EXPECT_EQ(screen.page->editBar()->superview(), nullptr);
            EXPECT_EQ(screen.row(0).second, "CC " + std::to_string(c.stored));
        }
    }
}

TEST(ExternalControlMIDIPage, OnATabletTheBarStandsOverTheMainScreenWhileThePanelGivesWay)
{
    MidiPage screen(true);
    auto& page = *screen.page;
    page.onEdit();
    ASSERT_TRUE(page.isEditing());
    EXPECT_EQ(page.editBar()->superview(), screen.main->view());
    // Placed at (0, 702), then lifted by the keyboard that comes up for its field.
    EXPECT_EQ(page.editBar()->frame(), (Rect{0, 702 - screen.keyboardHeight(), 1024, 66}));
    // The field starts from the selected row's present controller number.
    EXPECT_EQ(page.editField()->text(), "20");
    EXPECT_TRUE(page.editField()->isFirstResponder());
    EXPECT_EQ(screen.notices, std::vector<std::string>{"close"});
    EXPECT_FALSE(screen.shell->isOpen());
    // Lets the panel finish closing. Leaving the page for Setup on a phone does end the editing,
    // so the page has to tell that apart from the panel giving way to the bar.
    screen.host.advance(1);
    EXPECT_TRUE(page.isEditing()) << "the panel's closing does not end the editing";

    page.editField()->setText("33");
    screen.confirm();
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"close", "open"}));
    EXPECT_TRUE(screen.shell->isOpen());
    // 176 is 0xB0 with channel bits 0.
    EXPECT_EQ(screen.engine.callsNamed("midiAssociationReplaceEntry"),
              std::vector<std::string>{"midiAssociationReplaceEntry 0 33 176"});
}

TEST(ExternalControlMIDIPage, OnATabletHidingTheKeyboardConfirmsButStillRefusesAnOutOfRangeNumber)
{
    for (const char* typed : {"45", "130"}) {
        SCOPED_TRACE(typed);
        MidiPage screen(true);
        screen.edit(typed);
        // The panel's closing is over before the keyboard is taken away, so the end of editing can
        // come only from the field.
        screen.host.advance(1);
        screen.page->editField()->resignFirstResponder(); // the keyboard goes
        screen.host.advance(1);
        // The bar goes for both numbers. This differs from pressing Done on a phone, where a
        // refused number keeps the bar up for another try.
        EXPECT_FALSE(screen.page->isEditing());
        EXPECT_EQ(screen.page->editBar()->superview(), nullptr);
        EXPECT_EQ(screen.notices, (std::vector<std::string>{"close", "open"}));
        const auto replaced = screen.engine.callsNamed("midiAssociationReplaceEntry");
        if (std::string(typed) == "45") {
            EXPECT_EQ(replaced, std::vector<std::string>{"midiAssociationReplaceEntry 0 45 176"});
        } else {
            // 130 cut down to seven bits would be 2, a valid controller, so the range has to be
            // checked on the number as typed.
            EXPECT_TRUE(replaced.empty()) << "130 is not stored as 2";
            EXPECT_EQ(screen.alertMessages(), std::vector<std::string>{"Control must be from 0 to 127"});
            EXPECT_EQ(screen.row(0).second, "CC 20");
        }
    }
}

TEST(ExternalControlMIDIPage, OnAPhoneTheBarCoversThePageAndLeavingThePageStoresNothing)
{
    // A 3.5-inch main screen and a 4-inch one.
    for (const auto& [screenHeight, height] : {std::pair{480.0f, 416.0f}, std::pair{568.0f, 504.0f}}) {
        SCOPED_TRACE(screenHeight);
        MidiPage screen(false);
        // The bar takes its height from the main view, so the size is set before editing starts.
        screen.main->view()->setFrame({0, 0, 320, screenHeight});
        screen.edit("99");
        EXPECT_EQ(screen.page->editBar()->superview(), screen.page->view());
        EXPECT_EQ(screen.page->editBar()->frame(), (Rect{0, -screen.keyboardHeight(), 320, height}))
            << "placed at the page's top, then lifted by the keyboard";
        EXPECT_TRUE(screen.notices.empty()) << "a phone's panel stays";

        screen.page->displaySettings(); // to the Setup page
        screen.host.advance(1);
        EXPECT_FALSE(screen.page->isEditing());
        EXPECT_EQ(screen.page->editBar()->superview(), nullptr);
        EXPECT_FALSE(screen.page->editField()->isFirstResponder());
        // The keyboard goes here too, but on a phone that does not confirm: the typed 99 is
        // dropped.
        EXPECT_TRUE(screen.engine.callsNamed("midiAssociationReplaceEntry").empty());
    }
}

TEST(ExternalControlMIDIPage, AProgramChangeRebuildsTheListAndSelectsTheFirstRow)
{
    MidiPage screen(false);
    // Index 2 does not exist in the two-row list that follows, so keeping the old selection would
    // point past the end.
    screen.page->tableBrowser->setSelected(2);
    screen.engine.midiAssociations = {{"Chorus Rate", 40, 0xB0}, {"Amp Bass", 41, 0xB0}};
    // An object the page knows nothing about is sent with the notice. The rebuild must depend on
    // the notice's name alone and not use the object as some expected type.
    int unexpected = 42;
    screen.engine.notices.Post(ExternalControlMIDIViewController::kProgramChangeNotification, &unexpected);
    EXPECT_EQ(screen.page->tableBrowser->count(), 2);
    EXPECT_EQ(screen.page->tableBrowser->selected(), 0);
    EXPECT_EQ(screen.row(0), (std::pair<std::string, std::string>{"[Chorus Rate]", "CC 40"}));
}

TEST(ExternalControlMIDIPage, AnAssociationGoneFromUnderTheSelectionIsNeitherEditedNorDeleted)
{
    MidiPage screen(false);
    screen.page->tableBrowser->setSelected(2);
    screen.engine.midiAssociations.resize(1); // the binding dropped two behind the page's back
    // Row 2 is still on screen and selected, but the engine now has only index 0. The handler has
    // to check the index against the engine's list, not against the browser's rows.
    screen.page->onEdit();
    EXPECT_FALSE(screen.page->isEditing());
    EXPECT_EQ(screen.row(2).second, "CC 22") << "the stale row is left until the list is rebuilt";
    // The refused deletion makes no engine call, leaves the remaining association alone and ends
    // with nothing selected.
    screen.page->onDelete();
    EXPECT_TRUE(screen.engine.callsNamed("midiAssociationDeleteEntry").empty());
    EXPECT_EQ(screen.engine.midiAssociations.size(), 1u);
    EXPECT_EQ(screen.page->tableBrowser->selected(), -1);
}

TEST(ExternalControlMIDIPage, ThePromotionShowsOnEachVisitUntilDeclinedAndItsStoreButtonsOpenTheRoutersPages)
{
    // The second argument leaves the promotion not yet declined.
    MidiPage screen(false, false);
    auto& page = *screen.page;
    EXPECT_EQ(page.mpMidiAdPage1->superview(), page.view());
    EXPECT_EQ(page.mpMidiAdPage2->frame().minX(), page.view()->bounds().width()) << "page 2 waits to the right";
    EXPECT_FALSE(page.navigationItem().rightBarButtonItem);

    MidiPage::press(page.nextButton);
    // No time is run between the press and these checks, so they hold as soon as the press
    // returns.
    EXPECT_EQ(page.mpMidiAdPage1->superview(), nullptr);
    EXPECT_EQ(page.mpMidiAdPage2->frame().minX(), 0);
    MidiPage::press(page.showBrowserButton);
    EXPECT_EQ(page.mpMidiAdPage2->superview(), nullptr);
    EXPECT_TRUE(page.navigationItem().rightBarButtonItem);
    // Stands for a second visit to the page.
    page.viewWillAppear(false);
    EXPECT_EQ(page.mpMidiAdPage1->superview(), page.view()) << "shown again: only declined for good it stays away";

    std::vector<std::string> opened;
    // Collects the links in place of opening them.
    page.setStorePageOpener([&opened](const std::string& link) { opened.push_back(link); });
    page.onLearnMore();
    EXPECT_TRUE(opened.empty()) << "no router host in this build";
    EXPECT_EQ(screen.alertMessages(), std::vector<std::string>{"This service is not set up in this build."});
    // The host is read when a button is pressed, so setting it now is enough and the page need not
    // be shown again.
    screen.engine.defaults->SetString("routerHost", "router.example.org");
    screen.engine.linkFacts = {"org.tonewell.tonewellpadfull", "0.1 beta", "_A1/B2"};
    for (const auto& button : {page.learnMoreButton, page.learnMoreProButton, page.buyNowButton, page.buyNowProButton})
        MidiPage::press(button);
    // The values are percent-encoded: the space in "0.1 beta" becomes %20 and the slash in
    // "_A1/B2" becomes %2F, while dots and underscores stay as they are.
    const std::string start = "https://router.example.org/remote_apps_interactions/router.php?R=GOLINK"
                              "&A=org.tonewell.tonewellpadfull&V=0.1%20beta&D=_A1%2FB2&TARGET=";
    EXPECT_EQ(opened, (std::vector<std::string>{start + "LEARNMOREKELVOMIDI2", start + "LEARNMOREKELVOPRO",
                                                start + "BUYKELVOMIDI2", start + "BUYKELVOPRO"}));

    MidiPage::press(page.dontShowButton);
    // The key is written out here, while the fixture uses kSkipAdsKey. A change to the stored
    // name, which would lose the choice a user already made, therefore fails this check.
    EXPECT_TRUE(screen.engine.defaults->BoolForKey("skip_kelvo_midi_ads"));
    EXPECT_TRUE(page.navigationItem().rightBarButtonItem) << "Setup at once";
    page.viewWillAppear(false);
    EXPECT_EQ(page.mpMidiAdPage1->superview(), nullptr);
    EXPECT_EQ(page.mpMidiAdPage2->superview(), nullptr);
}
