// The engine's callbacks on the main screen: the route prompts, the global controls, the
// learn overlay, and what the panels ask of it (instant value, meters, presets, bounce lock,
// inter-app dimming).

#include "MainScreenFixture.h"

#include "MTK/Nxux/Widgets/UXActivityIndicator.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Views/Renderer.h"
#include "art/PanelChecks.h"

namespace {

using Platform::Alert;

// Put into the engine's selection for a stomp slot, this number makes the slot show the
// StompChorus panel.
constexpr int kChorus = 6;
constexpr const char* kListeningOn = "Are you listening to Tonewell on:";
constexpr const char* kWarning =
    "Lower the volume now if you're listening to Tonewell using Kelvo or Headphones that include a microphone.";
constexpr const char* kKeepAsking = "Continue showing this message each time a device is connected?";

// True while both the cover and the spinner are visible; hiding either one makes it false.
bool blocked(const MainViewController& m)
{
    return !m.allDisableCover->isHidden() && !m.audioRouteActivity->isHidden();
}

// Plugging in a wired microphone blocks the screen at once and asks its question two seconds
// later. The answers choose the feedback mode, lift the block and unmute the hardware, and the
// last answer decides whether the prompt is skipped from then on.
TEST(MainViewControllerRoute, HeadphonesBlockTheScreenThenAskWhatTheUserListensOn)
{
    struct Case {
        const char* name;
        // The same button index answers the whole chain, so its meaning changes from alert to
        // alert. 0 is Headphones, then OK, then No, which stores the skip flag. 1 is Speakers,
        // then Yes, which leaves the flag unset, and the warning is not shown on that path.
        int answer; // every alert answered with this button
        std::string modeCall;
        std::vector<Alert> alerts;
        bool skipStored;
    };
    const Alert question{"", kListeningOn, {"Headphones", "Speakers"}};
    const Alert keepAsking{"", kKeepAsking, {"No", "Yes"}};
    for (const Case& c : {Case{"headphones",
                               0,
                               "setNoFeedbackMode 1 1",
                               {question, Alert{"WARNING!", kWarning, {"OK"}}, keepAsking},
                               true},
                          Case{"speakers", 1, "setNoFeedbackMode 0 1", {question, keepAsking}, false}}) {
        SCOPED_TRACE(c.name);
        MainScreenFixture screen;
        screen.show();
        screen.answerAlertsWith(c.answer);
        screen.engine.inputRoute = "MicrophoneWired";
        const std::size_t before = screen.engine.calls.size();
        screen.main->KelvoAudioRouteChanged();
        EXPECT_TRUE(blocked(*screen.main)) << "the cover and the spinner show at once";
        // Stops 10 ms short of the two-second delay, and the next step crosses it at 2.01 s. The
        // full second after that leaves ample room for three answers of 0.1 s each.
        screen.host.advance(1.99);
        EXPECT_TRUE(screen.sink.Shown().empty());
        screen.host.advance(0.02);
        screen.host.advance(1.0); // each answer's action runs 0.1 s after the press
        EXPECT_EQ(screen.sink.Shown(), c.alerts);
        EXPECT_FALSE(blocked(*screen.main));
        const auto calls = screen.callsFrom(before);
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.modeCall), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "hardwareUnmute"), calls.end());
        EXPECT_EQ(screen.engine.userDefaults().BoolForKey(MainViewController::kSkipBootAlertKey), c.skipStored);
        // The same state again asks nothing.
        screen.main->KelvoAudioRouteChanged();
        screen.host.advance(3);
        EXPECT_EQ(screen.sink.Shown().size(), c.alerts.size());
    }
}

// Three ways to get no question. With the skip flag set or a mode other than automatic (2), the
// screen stays blocked for the usual two seconds and then frees itself. Unplugging during the
// delay frees it immediately. The hardware is unmuted in all three.
TEST(MainViewControllerRoute, WithoutThePromptTheScreenUnblocksAfterTwoSecondsOrAtOnceWhenUnplugged)
{
    struct Case {
        const char* name;
        bool skip;
        int mode;
        bool unplugEarly;
        double unblockedAfter;
    };
    for (const Case& c : {Case{"skip set", true, 2, false, 2.0}, Case{"mode not automatic", false, 1, false, 2.0},
                          Case{"unplugged within the delay", false, 2, true, 0.5}}) {
        SCOPED_TRACE(c.name);
        MainScreenFixture screen;
        screen.show();
        screen.engine.userDefaults().SetBool(MainViewController::kSkipBootAlertKey, c.skip);
        screen.engine.noFeedbackModeAnswer = c.mode;
        screen.engine.inputRoute = "MicrophoneWired";
        screen.main->KelvoAudioRouteChanged();
        screen.host.advance(0.5);
        EXPECT_TRUE(blocked(*screen.main));
        // Counted while the screen is still blocked, so the unmute found below must come from the
        // unblocking.
        const std::size_t before = screen.engine.calls.size();
        if (c.unplugEarly) {
            screen.engine.inputRoute = "MicrophoneBuiltIn";
            screen.main->KelvoAudioRouteChanged();
        } else {
            // Half a second has already passed, so 2.0 - 0.5 + 0.01 brings the clock to 2.01 s
            // after the route change.
            screen.host.advance(c.unblockedAfter - 0.5 + 0.01);
        }
        EXPECT_FALSE(blocked(*screen.main));
        const auto calls = screen.callsFrom(before);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "hardwareUnmute"), calls.end());
        // Long enough for the delay of the first route change to run out. A prompt left pending by
        // the early unplug would show here.
        screen.host.advance(5);
        EXPECT_TRUE(screen.sink.Shown().empty());
        EXPECT_FALSE(screen.main->isRoutePromptPending());
    }
}

// The messages are pairs of control index and value. The indices are 0 next preset, 1 previous
// preset, 2 tuner, 3 play, 4 record, 5 rewind, 6 previous bank, 7 next bank and 8 board switch
// mode.
struct GlobalCase {
    const char* name;
    std::vector<std::pair<int, float>> messages;
    std::vector<std::string> actions; // in the panels' and the engine's calls, in order
};

// The actions a global control can lead to, wherever they are recorded.
std::vector<std::string> globalActions(MainScreenFixture& screen, std::size_t engineFrom)
{
    // The result is grouped by target and not by time: preset steps, tuner, recorder (play,
    // record, rewind), then banks and mode. Expected lists have to follow that grouping. The
    // recorder's calls are counted from the studio's whole list whatever engineFrom says, so a
    // test clears that list before it starts.
    std::vector<std::string> out;
    const auto keep = [&](const std::vector<std::string>& calls, std::initializer_list<const char*> names) {
        for (const auto& call : calls)
            for (const char* name : names)
                if (call == name)
                    out.push_back(call);
    };
    // Assigns the vector instead of adding to it, so this has to come before the first keep().
    out = presetSteps(screen.callsFrom(engineFrom));
    keep(screen.callsFrom(engineFrom), {"setTunerActive 1"});
    // What reached the recorder, by what it asked of the studio.
    for (const auto& [asked, action] : std::initializer_list<std::pair<std::string, const char*>>{
             {"TransportPlay", "hitPlay"}, {"TransportRecordStart", "hitRec"}, {"SetPosition", "hitRewind"}})
        for (auto n = screen.recorderStudio.callsStarting(asked).size(); n > 0; --n)
            out.push_back(std::string("recorder ") + action);
    keep(screen.callsFrom(engineFrom), {"handleMidiBankPrevious", "handleMidiBankNext", "handleBoardSwitchMode"});
    return out;
}

// A control acts when its value reaches 1.0 and then latches until a lower value releases it, so
// 0.99 does nothing and a second press without a release is ignored. The mode control is the
// exception: it counts messages whatever their value, and four of them switch the mode twice.
// Indices outside 0 to 8 are ignored.
TEST(MainViewControllerGlobalControls, ActOncePerPressAndReachTheirTargets)
{
    const std::vector<GlobalCase> cases = {
        {"press and release twice",
         {{0, 1.0f}, {0, 0.0f}, {0, 1.0f}, {0, 0.0f}},
         {"onMidiNextPreset", "onMidiNextPreset"}},
        {"two presses without a release", {{0, 1.0f}, {0, 1.0f}}, {"onMidiNextPreset"}},
        {"values short of a press", {{1, 0.99f}, {1, 0.5f}}, {}},
        {"the mode control acts on every second message",
         {{8, 0.3f}, {8, 0.7f}, {8, 0.0f}, {8, 1.0f}},
         {"handleBoardSwitchMode", "handleBoardSwitchMode"}},
        {"out of range", {{9, 1.0f}, {-1, 1.0f}, {100, 1.0f}}, {}},
        {"every target",
         {{1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}, {5, 1.0f}, {6, 1.0f}, {7, 1.0f}},
         // No track is armed: the record press finds nothing to record.
         {"onMidiPreviousPreset", "setTunerActive 1", "recorder hitPlay", "recorder hitRewind",
          "handleMidiBankPrevious", "handleMidiBankNext"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainScreenFixture screen;
        screen.show();
        // The preset steps are worked out from slot numbers, which needs a preset in each slot and
        // slot 64 as the starting point.
        fillFavourites(screen);
        screen.recorderStudio.calls.clear();
        // Taken after the favourites are filled, so that the calls made by filling them are left
        // out.
        const std::size_t from = screen.engine.calls.size();
        for (const auto& [index, value] : c.messages)
            screen.main->onMidiGuiSettingParameter(index, value);
        screen.main->drainGlobalControls();
        EXPECT_EQ(globalActions(screen, from), c.actions);
    }

    // With the studio through its transport bar, without it directly: rewind, play and record
    // reach the recorder.
    for (const bool studio : {true, false}) {
        SCOPED_TRACE(studio ? "the studio's transport bar" : "no studio");
        MainScreenFixture screen(studio ? MainScreenOptions{}
                                        : MainScreenOptions{"pad", "tonewelldravelpadfull", false, false});
        screen.show();
        ASSERT_EQ(screen.main->timeLineBottomBar != nullptr, studio);
        // A record press needs an armed track. In the table above no track is armed, and the same
        // press leaves no trace.
        screen.recorderStudio.tracks[0].armed = true;
        screen.recorderStudio.calls.clear();
        // Rewind goes first because during a recording it would latch without acting. The expected
        // list still names it last, since globalActions groups by target.
        for (int index : {5, 3, 4})
            screen.main->onMidiGuiSettingParameter(index, 1.0f);
        screen.main->drainGlobalControls();
        EXPECT_EQ(globalActions(screen, 0),
                  (std::vector<std::string>{"recorder hitPlay", "recorder hitRec", "recorder hitRewind"}));
    }
}

// A press that can't act is treated in two ways. Rewind during a recording is still latched, so it
// stays without effect after the recording ends until the control is released. A press during a
// bounce is dropped before the latch, so the next press works without a release.
TEST(MainViewControllerGlobalControls, RewindWhileRecordingOnlyLatchesAndABounceDropsEverything)
{
    MainScreenFixture screen;
    screen.show();
    fillFavourites(screen);
    screen.recorderStudio.calls.clear();
    screen.recorderStudio.playing = screen.recorderStudio.recording = true;
    screen.main->onMidiGuiSettingParameter(5, 1.0f);
    screen.main->drainGlobalControls();
    EXPECT_TRUE(screen.main->globalControlLatches().isLatched(5));
    screen.recorderStudio.recording = false;
    screen.main->onMidiGuiSettingParameter(5, 1.0f); // still held: nothing
    screen.main->drainGlobalControls();
    // Looking from call 0 is fine here: recalling slot 64 while the favourites are filled is no
    // step, because presetSteps starts from that same slot.
    EXPECT_TRUE(globalActions(screen, 0).empty());

    screen.main->disableGuiForBounce(true);
    screen.main->onMidiGuiSettingParameter(0, 1.0f);
    screen.main->drainGlobalControls();
    EXPECT_TRUE(globalActions(screen, 0).empty());
    screen.main->disableGuiForBounce(false);
    screen.main->onMidiGuiSettingParameter(0, 1.0f);
    screen.main->drainGlobalControls();
    EXPECT_EQ(globalActions(screen, 0), (std::vector<std::string>{"onMidiNextPreset"}))
        << "a press dropped during the bounce did not latch";
}

// On a tablet a global control is learned from the external control panel, so the overlay is
// placed in that panel's view. A parameter learn, and any learn on the phone, uses the main view.
// The overlay has the main view's size in each case.
TEST(MainViewControllerLearn, TheOverlayCoversTheMainViewOrTheExternalControlPanel)
{
    struct Case {
        const char* model;
        bool parameterLearn, settingLearn;
        bool overExternalControl;
    };
    for (const Case& c :
         {Case{"pad", true, false, false}, Case{"pad", false, true, true}, Case{"phone", false, true, false}}) {
        SCOPED_TRACE(std::string(c.model) + (c.settingLearn ? " global control" : " parameter"));
        MainScreenFixture screen(c.model);
        screen.show();
        screen.engine.learnActive = c.parameterLearn;
        screen.engine.settingLearnActive = c.settingLearn;
        screen.main->onMidiGuiLearnStarted();
        const auto overlay = screen.main->midiLiveAssociation();
        ASSERT_NE(overlay, nullptr);
        const auto expectedParent =
            c.overExternalControl ? screen.main->externalControlBrowser->view() : screen.main->view();
        EXPECT_EQ(overlay->view()->superview(), expectedParent);
        EXPECT_EQ(overlay->view()->bounds().size, screen.main->view()->bounds().size);
        screen.main->onMidiGuiLearnStarted();
        EXPECT_EQ(screen.main->midiLiveAssociation(), overlay) << "a second start keeps the first overlay";
    }
}

// Success changes the overlay's text at once, but the overlay is removed, the engine told and the
// notice posted half a second later, so the user can read the confirmation.
TEST(MainViewControllerLearn, SuccessHidesTheOverlayAndCompletesHalfASecondLater)
{
    MainScreenFixture screen;
    screen.show();
    int completions = 0;
    auto observer = screen.engine.notices.AddObserver(MainViewController::kLearnCompleteNotification,
                                                      [&](const Platform::Notification&) { ++completions; });
    screen.engine.learnActive = true;
    screen.main->onMidiGuiLearnStarted();
    // This copy keeps the overlay alive after the main screen lets go of it, so that its superview
    // can still be checked at the end.
    auto overlay = screen.main->midiLiveAssociation();
    ASSERT_NE(overlay, nullptr);
    screen.host.advance(1); // past the start of playback
    const std::size_t before = screen.engine.calls.size();
    screen.main->onMidiGuiLearnSuccess();
    EXPECT_EQ(overlay->opInProgressLabel->text(), MidiLiveAssociation::kReceivedText);
    screen.host.advance(0.49);
    EXPECT_FALSE(screen.engineWasCalled("midiSettingLearnComplete"));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(screen.main->midiLiveAssociation(), overlay) << "the confirmation shows for half a second";
    screen.host.advance(0.02);
    EXPECT_EQ(screen.main->midiLiveAssociation(), nullptr);
    EXPECT_EQ(overlay->view()->superview(), nullptr);
    // Compares the whole list, so success may make this one engine call and no other.
    EXPECT_EQ(screen.callsFrom(before), (std::vector<std::string>{"midiSettingLearnComplete"}));
    EXPECT_EQ(completions, 1);
}

// The notice cancels a learn when two things hold together: the screen is a tablet's and a global
// control is being learned. In the other two cases the overlay stays and the engine hears nothing.
TEST(MainViewControllerLearn, TheCloseNoticeCancelsOnlyATabletGlobalControlLearn)
{
    for (const auto& [model, settingLearn, cancelled] :
         {std::tuple{"pad", true, true}, std::tuple{"pad", false, false}, std::tuple{"phone", true, false}}) {
        SCOPED_TRACE(std::string(model) + (settingLearn ? " global control" : " parameter"));
        MainScreenFixture screen(model);
        screen.show();
        // One kind of learn is active in each case, never both.
        screen.engine.learnActive = !settingLearn;
        screen.engine.settingLearnActive = settingLearn;
        screen.main->onMidiGuiLearnStarted();
        auto overlay = screen.main->midiLiveAssociation();
        screen.engine.notices.Post(MainViewController::kCloseLearnNotification);
        // Checked without advancing the clock: the cancel happens while the notice is being
        // posted.
        EXPECT_EQ(screen.engineWasCalled("midiSettingLearnCancel"), cancelled);
        EXPECT_EQ(screen.main->midiLiveAssociation() == nullptr, cancelled);
    }
}

TEST(MainViewControllerDisplay, TheInstantValueStaysWhileTextsKeepComingAndGoesTwoSecondsAfterTheLast)
{
    MainScreenFixture screen;
    screen.show();
    auto& box = *screen.main->instantValueDisplayView;
    // The texts come at 0, 0.5, 1, 1.5 and 2 s, and the loop ends at 2.5 s. A timer that ran from
    // the first text would have hidden the box by then.
    for (int i = 0; i < 5; ++i) {
        screen.main->displayInstantValue("Gain " + std::to_string(i));
        EXPECT_FALSE(box.isHidden());
        screen.host.advance(0.5);
    }
    EXPECT_EQ(screen.main->instantValueDisplayLabel->text(), "Gain 4");
    // Half a second has passed since the last text, so this reaches 1.99 s and the next step 2.01
    // s.
    screen.host.advance(1.49);
    EXPECT_FALSE(box.isHidden());
    screen.host.advance(0.02);
    EXPECT_TRUE(box.isHidden());

    // A control that takes the focus shows its name and its engine text for the selected
    // section; a row without a name shows the value alone.
    screen.engine.parameterDisplay = "7.5 dB";
    auto knob = std::make_shared<UXKnob>();
    knob->setTag(3);
    screen.main->setInstantLinkObject(knob);
    EXPECT_EQ(screen.main->getInstantLinkObject(), knob);
    EXPECT_EQ(screen.main->instantValueDisplayLabel->text(), "7.5 dB");
    // The row is the knob's tag, 3, and the section is 5, the amp, which is the one selected here.
    EXPECT_TRUE(screen.engineWasCalled("rowDisplay 3 5"));
    screen.engine.parameterName = "Presence";
    screen.main->setInstantLinkObject(knob);
    EXPECT_EQ(screen.main->instantValueDisplayLabel->text(), "Presence: 7.5 dB");
}

// The box shows a control's name and value whole on every screen, however long the name:
// it widens about its place and stays on the screen.
TEST(MainViewControllerDisplay, TheInstantValueShowsALongNameAndItsValueWholeOnEveryDevice)
{
    for (const char* model : {"pad", "phone", "phone35"}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        auto& box = *screen.main->instantValueDisplayView;
        // Read before the long text arrives, as the place the widened box has to stay centred on.
        const float centre = box.frame().midX();
        screen.engine.parameterName = "Reverb Pre Delay Time Left";
        screen.engine.parameterDisplay = "1250.00 ms";
        auto knob = std::make_shared<UXKnob>();
        screen.main->setInstantLinkObject(knob);
        EXPECT_EQ(screen.main->instantValueDisplayLabel->text(), "Reverb Pre Delay Time Left: 1250.00 ms");
        const auto faults = PanelChecks::textFaults(*screen.main->view());
        // Looks only for faults that mention the long name, so a text fault elsewhere on the
        // screen does not fail this test. The message reads the first fault only when the check
        // fails, and then the list can't be empty.
        EXPECT_TRUE(std::none_of(faults.begin(), faults.end(), [](const std::string& fault) {
            return fault.find("Reverb") != std::string::npos;
        })) << faults.front();
        EXPECT_NEAR(box.frame().midX(), centre, 0.5f) << "widened about its place";
        EXPECT_GE(box.frame().minX(), 0.0f);
        EXPECT_LE(box.frame().maxX(), screen.main->view()->bounds().size.width);
        screen.main->displayInstantValue("Gain");
        EXPECT_FLOAT_EQ(box.frame().size.width, MainViewController::kInstantValueWidth)
            << "a short text narrows it back";
    }
}

// Checks the polling, the values and the drawn pixels. Engine meters 0, 1 and 2 feed the input,
// left output and right output.
TEST(MainViewControllerDisplay, MetersPollTheEngineEveryFortyMillisecondsWhileShown)
{
    MainScreenFixture screen;
    screen.show();
    screen.main->postCompleteGuiRemoveSplash();
    screen.engine.meters[0] = 0.25f;
    screen.engine.meters[1] = 0.5f;
    screen.engine.meters[2] = 0.75f;
    screen.main->displayInOutMeters(true);
    EXPECT_FALSE(screen.main->inOutLedsView->isHidden());
    // Polls fall at 40, 80, 120, 160 and 200 ms. The extra millisecond puts the clock safely past
    // the fifth and far from the sixth.
    screen.host.advance(0.201);
    EXPECT_EQ(screen.engine.meterReads, 5);
    // Ten segments: a quarter lights between two and three.
    EXPECT_NEAR(screen.main->meterIn->value(), 0.25f, 0.05f);
    EXPECT_NEAR(screen.main->meterOutLeft->value(), 0.5f, 0.05f);
    EXPECT_NEAR(screen.main->meterOutRight->value(), 0.75f, 0.05f);
    // What the player sees: each meter lit from the bottom up to its level, dark above.
    screen.host.render("main-meters");
    const auto picture = Platform::UI::Renderer::snapshot(*screen.main->inOutLedsView, 2);
    // The share of lit pixels in a band of a meter. from and to are fractions of its height
    // counted from the top, so 0.82 to 1 is the lowest part. Points are multiplied by the
    // picture's scale to reach pixels, and an empty band gives 0 instead of a division by zero.
    const auto litShare = [&](const UXLevel& meter, float from, float to) {
        const Platform::UI::Rect r = meter.frame();
        const float scale = picture.scale();
        int lit = 0, all = 0;
        for (int y = static_cast<int>((r.minY() + r.height() * from) * scale);
             y < static_cast<int>((r.minY() + r.height() * to) * scale); ++y)
            for (int x = static_cast<int>(r.minX() * scale); x < static_cast<int>(r.maxX() * scale); ++x, ++all) {
                const auto p = picture.pixelAt(x, y);
                // Lit means strong green with little red; other pixels count as dark.
                lit += p.g > 180 && p.r < 120 ? 1 : 0;
            }
        return all ? static_cast<float>(lit) / static_cast<float>(all) : 0.0f;
    };
    // At a quarter the lit part begins 0.75 down from the top, so the band from 0.82 is inside it
    // and the band up to 0.7 is clear of it. At three quarters it begins at 0.25, which gives the
    // bands from 0.3 and up to 0.2. The gaps leave room for the segment edges.
    EXPECT_GT(litShare(*screen.main->meterIn, 0.82f, 1), 0.3f) << "a quarter lights the lowest segments";
    EXPECT_EQ(litShare(*screen.main->meterIn, 0, 0.7f), 0.0f);
    EXPECT_GT(litShare(*screen.main->meterOutRight, 0.3f, 1), 0.3f);
    EXPECT_EQ(litShare(*screen.main->meterOutRight, 0, 0.2f), 0.0f);
    // Hiding the meters must also stop the polling: a second later the count of reads is still 5.
    screen.main->displayInOutMeters(false);
    screen.host.advance(1);
    EXPECT_EQ(screen.engine.meterReads, 5);
    EXPECT_TRUE(screen.main->inOutLedsView->isHidden());
}

// A good preset refreshes the panels from the engine, closes the preset panel and turns to the amp
// page. A seen foot controller adds one call, between the load and the refresh of the MIDI
// bindings. A failed load shows the engine's error and leaves the panel open.
TEST(MainViewControllerPresets, ALoadRefreshesTheRigAndShowsTheAmpOrTheEnginesError)
{
    for (const bool boardSeen : {false, true}) {
        SCOPED_TRACE(boardSeen ? "foot controller seen" : "no foot controller");
        MainScreenFixture screen("phone");
        screen.show();
        screen.engine.stompdeckSeen = boardSeen;
        screen.main->mainSelector()->setSelectedWithAction(0);
        // The preset puts a chorus in the first slot and turns the amp's first knob.
        screen.engine.selected[1] = kChorus;
        // The tag is read from the panel, so the parameter is stored under the row that this amp's
        // first knob really uses.
        const int ampKnob = screen.main->amp->moduleViewController()->knob(0)->tag();
        screen.engine.parameters[std::pair{5, ampKnob}] = 0.75f;
        const std::size_t before = screen.engine.calls.size();
        screen.main->presets->view()->setHidden(false);
        screen.main->loadPreset("<singlepreset/>", true);
        std::vector<std::string> expected = {"loadPresetFromXML <singlepreset/> 0"};
        if (boardSeen)
            expected.emplace_back("autoLinkStompsToStompdeck");
        expected.emplace_back("midiGuiAutomationsRefresh");
        // Turning to the amp page leaves the tools page, which re-reads the tempo and gives
        // the basic tuner back.
        expected.insert(expected.end(), {"setBpm 120", "bypassBasicTuner 0"});
        // What the rig changes in the engine; the level strips' value texts are reads.
        std::vector<std::string> changes = screen.callsFrom(before);
        // The reads are dropped before comparing, since their number depends on how many value
        // texts are drawn.
        std::erase_if(changes, [](const std::string& call) { return call.starts_with("rowDisplay"); });
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(screen.main->stomp0->moduleViewController()->nibName(), "StompChorus");
        EXPECT_FLOAT_EQ(screen.main->amp->moduleViewController()->knob(0)->value(), 0.75f);
        EXPECT_EQ(screen.main->mainSelector()->mapIndex(screen.main->mainSelector()->selected()), 5);
        EXPECT_TRUE(screen.main->presets->view()->isHidden()) << "the panel closed";
        EXPECT_TRUE(screen.main->audioRouteActivity->isHidden());
    }
    MainScreenFixture failing;
    failing.show();
    const std::size_t beforeEmpty = failing.engine.calls.size();
    failing.main->loadPreset("", true);
    EXPECT_EQ(failing.callsFrom(beforeEmpty), std::vector<std::string>{}) << "an empty text loads nothing";
    // From here the engine refuses the load and supplies the text that the alert has to repeat
    // unchanged.
    failing.engine.presetLoads = false;
    failing.engine.presetError = "no singlepreset element";
    failing.main->presets->view()->setHidden(false);
    failing.main->loadPreset("<junk/>", false);
    EXPECT_EQ(failing.sink.Shown(), (std::vector<Alert>{{"Load Preset Failed", "no singlepreset element", {"Done"}}}));
    EXPECT_FALSE(failing.main->presets->view()->isHidden());
}

// The lock is a box over the main view together with interaction switched off and the recorder's
// and timeline's timers stopped. Lifting it restarts the recorder's timers, but the timeline's
// stays off while the studio is hidden.
TEST(MainViewControllerBounce, TheLockShowsOptimizingAndRefusesTouchesUntilLifted)
{
    MainScreenFixture screen;
    screen.show();
    screen.main->disableGuiForBounce(true);
    const auto box = UXActivityIndicator::shownBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->label, nullptr);
    EXPECT_EQ(box->label->text(), "Optimizing...");
    EXPECT_EQ(box->superview(), screen.main->view());
    EXPECT_FALSE(screen.main->view()->isUserInteractionEnabled());
    // With interaction off, a touch inside the view finds no target, neither the view nor a child
    // of it.
    EXPECT_EQ(screen.main->view()->hitTest({100, 100}), nullptr);
    EXPECT_FALSE(screen.main->recorder->timersActive());
    EXPECT_FALSE(screen.main->timeLineController->isTimerRunning());
    screen.main->disableGuiForBounce(false);
    EXPECT_EQ(UXActivityIndicator::shownBox(), nullptr);
    EXPECT_TRUE(screen.main->view()->isUserInteractionEnabled());
    EXPECT_TRUE(screen.main->recorder->timersActive());
    EXPECT_FALSE(screen.main->timeLineController->isTimerRunning()) << "the studio is not showing";
}

// On a tablet the recorder, studio, drums and player buttons dim to 0.3, while rig, presets and
// tools keep full strength. On the phone the selector's items dim instead, and a user standing on
// a dimmed page is sent back to the amp.
TEST(MainViewControllerInterApp, AConnectionDimsTheSectionsThatCannotRun)
{
    MainScreenFixture pad("pad");
    pad.show();
    pad.engine.interAppConnected = true;
    pad.main->onInterAppAudioConnectionChanged();
    auto& m = *pad.main;
    for (const auto& button : {m.showRecorderButton, m.showStudioButton, m.drumsOpenButton, m.playerOpenButton})
        EXPECT_FLOAT_EQ(button->alpha(), 0.3f);
    for (const std::shared_ptr<UXButton>& button :
         std::vector<std::shared_ptr<UXButton>>{m.rigOpenButton, m.presetOpenButton(), m.toolsOpenButton})
        EXPECT_FLOAT_EQ(button->alpha(), 1.0f);
    pad.engine.routingHostConnected = true; // the routing host needs the full interface
    pad.main->onInterAppAudioConnectionChanged();
    EXPECT_FLOAT_EQ(m.showRecorderButton->alpha(), 1.0f);

    MainScreenFixture phone("phone");
    phone.show();
    auto& selector = *phone.main->mainSelector();
    // Starts on a page the connection is about to dim, so that the move back to the amp at the end
    // is a real change.
    selector.setSelectedWithAction(selector.unmapIndex(8)); // the recorder page
    phone.engine.interAppConnected = true;
    phone.main->onInterAppAudioConnectionChanged();
    for (int position = 0; position < static_cast<int>(selector.items().size()); ++position) {
        // Items are in display order, and the rule goes by section: 6 and above dim. mapIndex
        // turns a position into its section.
        const int section = selector.mapIndex(position);
        const bool dimmed = section >= 6;
        EXPECT_FLOAT_EQ(selector.items()[static_cast<std::size_t>(position)]->theImage->alpha(), dimmed ? 0.3f : 1.0f)
            << section;
    }
    EXPECT_EQ(selector.mapIndex(selector.selected()), 5) << "back to the amp page";
}

// Covers titles, single-control refreshes and program changes. Titles are lowered as well as
// raised, so GRISTER becomes Grister, and they work before the view is loaded.
TEST(MainViewControllerCallbacks, TitlesCapitaliseEachWordAndRefreshesReachTheirUnit)
{
    MainScreenFixture screen;
    EXPECT_EQ(screen.main->getTitleForProductCode("wah dist"), "Wah Dist");
    EXPECT_EQ(screen.main->getTitleForProductCode("GRISTER"), "Grister");
    EXPECT_EQ(screen.main->getTitleForProductCode(""), "");

    // A MIDI change moves the control of that section's panel, and a new binding tints the
    // amp's; a section without a unit is ignored.
    screen.show();
    const auto& stompKnob = screen.main->stomp1->moduleViewController()->knob(0);
    const auto& ampKnob = screen.main->amp->moduleViewController()->knob(0);
    // The callbacks carry a section and a row but no value, so the engine must hold the new value
    // before they are called.
    screen.engine.parameters[std::pair{2, stompKnob->tag()}] = 0.8f;
    // A changed value in the first slot that is never announced. If the refresh for section 2
    // touched other panels too, this 0.3 would show up there.
    screen.engine.parameters[std::pair{1, stompKnob->tag()}] = 0.3f;
    screen.engine.midiBound.insert(std::pair{5, ampKnob->tag()});
    screen.main->onMidiGuiSectionParameterChanged(2, stompKnob->tag());
    screen.main->onMidiGuiSectionParameterAutomated(5, ampKnob->tag());
    screen.main->onMidiGuiSectionParameterChanged(9, 1);
    EXPECT_FLOAT_EQ(stompKnob->value(), 0.8f);
    EXPECT_NE(screen.main->stomp0->moduleViewController()->knob(0)->value(), 0.3f) << "only its own section";
    EXPECT_EQ(ampKnob->colorHighlight(), Platform::UI::Color::rgba(1.0f, 0.8f, 0.0f, 1)) << "a MIDI binding's tint";

    int programChanges = 0;
    auto observer = screen.engine.notices.AddObserver(MainViewController::kProgramChangeNotification,
                                                      [&](const Platform::Notification&) { ++programChanges; });
    fillFavourites(screen);
    // Counted after the favourites are filled, so the first call from here on is the one the
    // program change made. Programs count from 0 and slots from 1.
    const std::size_t before = screen.engine.calls.size();
    screen.main->onMidiProgramChange(12);
    EXPECT_TRUE(screen.engineWasCalled("loadPresetFromXML <singlepreset>13</singlepreset> 0"));
    EXPECT_EQ(screen.callsFrom(before).front(), "loadPresetFromXML <singlepreset>13</singlepreset> 0")
        << "program 12 recalls slot 13";
    EXPECT_EQ(programChanges, 1);
}

} // namespace
