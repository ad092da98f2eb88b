/*
 * These tests cover the MIDI Setup page: choosing the receive channel on a wheel, and assigning or
 * clearing controller numbers for the global controls. The fixture opens the page from the MIDI
 * page with a chosen stored channel, and the tests then press its buttons or turn the wheel and
 * compare the page's labels with what the fake engine stores and records. Changes travel both
 * ways: the page calls the engine, and the engine's tables and notices refresh the page. A table
 * changed directly by a test shows up only after the page is told to update or the completion
 * notice is posted.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDISettings.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDIViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"

#include "ExternalControlScreen.h"

using namespace Platform::UI;
using ExternalControlTest::ExternalControlScreen;
using Setup = ExternalControlMIDISettings;

namespace {

// The panel open on the MIDI Setup page, reached from the MIDI page's Setup button.
struct SetupPage : ExternalControlScreen {
    // The channel and the stored flag are set before the shell opens, so the page finds them when
    // it first reads its state. The settings page is fetched last because displaySettings() is
    // what brings it up.
    explicit SetupPage(bool tablet, int channel = 16) : ExternalControlScreen(tablet), shell(makeShell(tablet))
    {
        engine.midiChannel = channel;
        engine.defaults->SetBool(ExternalControlMIDIViewController::kSkipAdsKey, true);
        shell->open(midiSwitch);
        host.advance(1);
        auto midi = std::dynamic_pointer_cast<ExternalControlMIDIViewController>(
            shell->rootViewController()->midiViewController());
        shell->navigationController()->pushViewController(midi, false);
        midi->displaySettings();
        host.advance(1);
        page = midi->settingsViewController();
    }
    // What the picker's wheel shows, as the player turns it.
    void turnWheelTo(int row)
    {
        // Selecting the row from code only positions the wheel here, so the selection callback is
        // called by hand afterwards, as the wheel would do once a player had turned it.
        auto& picker = *page->midiReceivePickerViewController();
        picker.thePicker->selectRow(row, 0, false);
        picker.didSelectRow(*picker.thePicker, row, 0);
    }

    std::shared_ptr<ExternalControlViewController> shell;
    std::shared_ptr<Setup> page;
};

} // namespace

TEST(ExternalControlMIDISetup, TheChannelPickerOpensOnTheStoredChannelAppliesATurnAtOnceAndCancelRestores)
{
    struct Case {
        int stored;
        const char* label; // as the page shows it
        int row;           // the wheel's row on opening
        const char* title;
    };
    // Row 0 is "All", stored as 16, and row n is channel n - 1 with the label n: a stored 15 sits
    // at row 16 and reads "16". Stored values outside 0 to 16, such as -3 and 99, open as "All".
    for (const Case& c : {Case{16, "All", 0, "MIDI Receive All"}, Case{0, "1", 1, "MIDI Receive 1"},
                          Case{15, "16", 16, "MIDI Receive 16"}, Case{-3, "All", 0, "MIDI Receive All"},
                          Case{99, "All", 0, "MIDI Receive All"}}) {
        SCOPED_TRACE(c.stored);
        SetupPage screen(false, c.stored);
        auto& page = *screen.page;
        EXPECT_EQ(page.title(), "MIDI Setup");
        EXPECT_EQ(page.midiChannelLabel->text(), c.label);
        page.midiChannelButton->sendActionsForControlEvents(kTouchUpInside);
        auto& picker = *page.midiReceivePickerViewController();
        EXPECT_EQ(picker.view()->superview(), page.view());
        EXPECT_EQ(picker.view()->frame(), page.view()->bounds());
        EXPECT_EQ(picker.thePicker->selectedRowInComponent(0), c.row);
        EXPECT_EQ(picker.title(), c.title);

        screen.turnWheelTo(5);
        EXPECT_EQ(screen.engine.midiChannel, 4) << "row 5 is channel 4, set at once";
        EXPECT_EQ(page.midiChannelLabel->text(), "5");
        EXPECT_EQ(picker.title(), "MIDI Receive 5");
        screen.turnWheelTo(0);
        EXPECT_EQ(screen.engine.midiChannel, 16);
        EXPECT_EQ(page.midiChannelLabel->text(), "All");

        picker.closeAndCancel();
        EXPECT_EQ(picker.view()->superview(), nullptr);
        // Cancel undoes both turns and goes back to the row shown on opening, not to the one
        // before the last turn. The expected channel is worked out from that row, so a stored -3
        // or 99 comes back as 16, the proper value for "All".
        EXPECT_EQ(screen.engine.midiChannel, MIDIReceivePickerViewController::channelForRow(c.row))
            << "back to what it was on opening";
        EXPECT_EQ(page.midiChannelLabel->text(), c.label);
    }
}

TEST(ExternalControlMIDISetup, DoneKeepsTheTurnedChannel)
{
    SetupPage screen(true, 2);
    screen.page->onSettingChannel();
    screen.turnWheelTo(10);
    screen.page->midiReceivePickerViewController()->closeAndSave();
    EXPECT_EQ(screen.engine.midiChannel, 9);
    EXPECT_EQ(screen.page->midiChannelLabel->text(), "10");
    // The whole list is compared, so the turn makes the one call and Done adds no second one. Row
    // 10 is sent as channel 9.
    EXPECT_EQ(screen.engine.callsNamed("midiSettingSetChannel"), std::vector<std::string>{"midiSettingSetChannel 9"});
}

TEST(ExternalControlMIDISetup, EachRowShowsItsLearnedNumberOrItsLearnButtonAndCarriesItsControlsIndex)
{
    struct Row {
        Setup::GlobalControl control;
        int tag;
    };
    SetupPage screen(false);
    // Only three of the six controls have a number. Play has one in the foot controller's table
    // alone, so it must still offer its learn button here.
    screen.engine.midiGlobalCC = {{Setup::kTuner, 0}, {Setup::kRewind, 64}, {Setup::kPresetDown, 127}};
    screen.engine.boardGlobalCC = {{Setup::kPlay, 9}}; // the foot controller's table is not shown here
    screen.page->updateMIDIsettings();
    for (const Row& row : {Row{Setup::kTuner, 2}, Row{Setup::kPlay, 3}, Row{Setup::kRewind, 5}, Row{Setup::kRecord, 4},
                           Row{Setup::kPresetUp, 0}, Row{Setup::kPresetDown, 1}}) {
        SCOPED_TRACE(row.tag);
        const auto label = screen.page->labelFor(row.control);
        const auto learn = screen.page->learnButtonFor(row.control);
        ASSERT_TRUE(label && learn);
        EXPECT_EQ(learn->tag(), row.tag);
        const auto learned = screen.engine.midiGlobalCC.find(row.tag);
        // Whether a number was learned is decided by the entry's presence, not by its value. The
        // tuner's 0 would be lost if it were treated as empty.
        if (learned == screen.engine.midiGlobalCC.end()) {
            EXPECT_TRUE(label->isHidden());
            EXPECT_FALSE(learn->isHidden());
        } else {
            EXPECT_FALSE(label->isHidden());
            EXPECT_EQ(label->text(), std::to_string(learned->second)) << "a learned 0 is a number too";
            EXPECT_TRUE(learn->isHidden());
        }
    }
}

TEST(ExternalControlMIDISetup, LearnAndClearWaitWhileAGlobalLearnRuns)
{
    SetupPage screen(false);
    screen.engine.midiGlobalCC = {{Setup::kRecord, 30}};
    screen.page->updateMIDIsettings();
    auto& page = *screen.page;
    const auto press = [](const std::shared_ptr<Button>& button) {
        button->sendActionsForControlEvents(kTouchUpInside);
    };

    press(page.ccButtonPlay);
    EXPECT_EQ(screen.engine.callsNamed("midiSettingLearnStart"), std::vector<std::string>{"midiSettingLearnStart 3 0"});
    // Confirms that the press really armed the learn; otherwise the two presses that follow would
    // prove nothing about waiting.
    ASSERT_TRUE(screen.engine.settingLearnActive);
    press(page.ccButtonTuner);
    press(page.ccClearRecord);
    EXPECT_EQ(screen.engine.callsNamed("midiSettingLearnStart").size(), 1u) << "the armed learn keeps running";
    EXPECT_TRUE(screen.engine.callsNamed("midiSettingClear").empty());

    // Ends the learn by hand without posting the completion notice, so the clear that follows
    // depends on this flag alone.
    screen.engine.settingLearnActive = false;
    press(page.ccClearRecord);
    EXPECT_EQ(screen.engine.callsNamed("midiSettingClear"), std::vector<std::string>{"midiSettingClear 4 0"});
    EXPECT_TRUE(page.ccLabelRecord->isHidden());
    EXPECT_FALSE(page.ccButtonRecord->isHidden()) << "the learn button is back";
}

TEST(ExternalControlMIDISetup, ALearnCompletedWhileShownRefreshesTheRowsAndOnATabletLeavingThePageEndsTheLearn)
{
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        SetupPage screen(tablet);
        int closes = 0;
        const auto observer = screen.engine.notices.AddObserver(Setup::kCloseLearnNotification,
                                                                [&closes](const Platform::Notification&) { ++closes; });
        screen.engine.midiGlobalCC[Setup::kPlay] = 20;
        screen.engine.notices.Post(Setup::kLearnCompleteNotification, nullptr);
        EXPECT_EQ(screen.page->ccLabelPlay->text(), "20");
        EXPECT_TRUE(screen.page->ccButtonPlay->isHidden());

        // The fixture's pointer keeps the page alive after the pop, so its label can still be
        // read. Staying at 20 while the table says 21 shows that the second notice no longer
        // reached it.
        screen.shell->navigationController()->popViewController(false);
        screen.host.advance(1);
        EXPECT_EQ(closes, tablet ? 1 : 0);
        screen.engine.midiGlobalCC[Setup::kPlay] = 21;
        screen.engine.notices.Post(Setup::kLearnCompleteNotification, nullptr);
        EXPECT_EQ(screen.page->ccLabelPlay->text(), "20") << "a page not shown stops listening";
    }
}
