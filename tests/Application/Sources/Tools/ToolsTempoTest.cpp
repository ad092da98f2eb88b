// The tools panel's tempo and metronome: the fader and its text follow the engine's tempo
// and set it, the tap button and the BPM picker reach it, the metronome switch is locked
// while the metronome runs from elsewhere, and an inter-app host's tempo dims the controls.

#include "ToolsPanelScreen.h"

namespace {

using ToolsTest::Screen;

// The engine's tempo is scripted, then updateMetronomeActiveAndBpm pulls it into the panel. The
// fader position is (tempo − 55) / 185, held between 0 and 1, while the text and the engine keep
// the real tempo: 300 puts the fader at 1 but still reads "BPM:300.0".
TEST(ToolsTempo, TheFaderAndItsTextFollowTheEnginesTempo)
{
    // 87.25 has an exact binary value, so it lies halfway between 87.2 and 87.3; the text is
    // expected to take the even digit and read 87.2.
    const struct {
        float bpm, position;
        const char* text;
    } cases[] = {{120.0f, 65.0f / 185, "BPM:120.0"}, {55.0f, 0, "BPM:55.0"},   {240.0f, 1, "BPM:240.0"},
                 {99.5f, 44.5f / 185, "BPM:99.5"},   {300.0f, 1, "BPM:300.0"}, {10.0f, 0, "BPM:10.0"},
                 {87.25f, 32.25f / 185, "BPM:87.2"}};
    Screen screen;
    auto& tools = screen.open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bpm);
        screen.engine.scriptBpm(c.bpm);
        tools.updateMetronomeActiveAndBpm();
        // Out of range stops at the fader's end.
        EXPECT_NEAR(tools.barLevel->value(), c.position, 1e-6);
        EXPECT_EQ(tools.bpmDisplay->text(), c.text);
        // A refresh must only read. If moving the fader also wrote its position back, the 300 case
        // would come back as 240 and the 10 case as 55.
        EXPECT_FLOAT_EQ(screen.bpm(), c.bpm) << "the tempo is handed back unchanged";
    }
}

TEST(ToolsTempo, ATouchOnTheFaderSetsPositionTimes185Plus55)
{
    // Both models run because a tempo change on the tablet must also reach the recorder, while on
    // the phone the recorder must hear nothing.
    for (const char* model : {"phone", "pad"}) {
        SCOPED_TRACE(model);
        Screen screen(model);
        auto& tools = screen.open();
        // One segment a beat: the touch at 65.5 points lands on segment 65.
        const Platform::UI::Point at = tools.barLevel->convertPointTo({65.5f, 10}, nullptr);
        screen.host.tap(at);
        EXPECT_NEAR(tools.barLevel->value(), 65.0f / 185, 1e-6);
        // Segment 65 of 185 gives 65 / 185 × 185 + 55 = 120. The tap must write the tempo as the
        // last engine call, and the text follows without another refresh.
        EXPECT_EQ(screen.engine.calls.back(), "setBpm 120");
        EXPECT_EQ(tools.bpmDisplay->text(), "BPM:120.0");
        // The tablet's recorder shows the tempo too.
        const std::vector<std::string> recorder =
            screen.tablet ? std::vector<std::string>{"updateBPMLabel"} : std::vector<std::string>{};
        EXPECT_EQ(screen.main->recorderCalls, recorder);
    }
}

TEST(ToolsTempo, FourTapsHalfASecondApartSetTheTempoTo120)
{
    Screen screen;
    auto& tools = screen.open();
    // Starting from 90 makes sure that the 120 checked at the end comes from the taps and not from
    // a tempo the panel already showed.
    screen.engine.scriptBpm(90);
    tools.updateMetronomeActiveAndBpm();
    for (int tap = 0; tap < 4; ++tap) {
        screen.touch(tools.tapButton);
        // The wait is 0.45 s because the tap itself accounts for the other 0.05 s of the virtual
        // clock. The beats are then 0.5 s apart, and 60 / 0.5 = 120.
        screen.host.advance(0.5 - 0.05);
    }
    EXPECT_FLOAT_EQ(screen.bpm(), 120.0f);
    EXPECT_EQ(tools.bpmDisplay->text(), "BPM:120.0");
    EXPECT_NEAR(tools.barLevel->value(), 65.0f / 185, 1e-6);
}

TEST(ToolsTempo, TheMetronomeSwitchIsLockedWhileTheMetronomeRunsFromElsewhere)
{
    // The switch shows the panel's own metronome only. One running from elsewhere leaves it at 0
    // and disabled; one started from the panel shows 1 and stays enabled, so that it can be
    // switched off again.
    const struct {
        bool fromTools;
        int running;
        float shown;
        bool enabled;
    } cases[] = {{false, 0, 0, true}, {false, 1, 0, false}, {true, 1, 1, true}};
    Screen screen;
    auto& tools = screen.open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromTools) + " " + std::to_string(c.running));
        screen.engine.metronomeFromTools = c.fromTools;
        screen.engine.metronomeStatus = c.running;
        tools.updateMetronomeActiveAndBpm();
        EXPECT_EQ(tools.metronomeActive->value(), c.shown);
        EXPECT_EQ(tools.metronomeActive->isEnabled(), c.enabled);
    }
    // The last case left the switch on, and a touch would then switch it off. Going back to an
    // idle metronome first makes the touch below a switch-on.
    screen.engine.metronomeFromTools = false;
    screen.engine.metronomeStatus = 0;
    tools.updateMetronomeActiveAndBpm();
    screen.touch(tools.metronomeActive);
    EXPECT_EQ(screen.engine.calls.back(), "setMetronomeActiveFromTools 1");
    EXPECT_TRUE(screen.engine.metronomeActiveFromTools());
}

TEST(ToolsTempo, OnATabletTheRecordersMetronomeFollowsAndAnAnimatingOneIsStopped)
{
    for (const bool animating : {false, true}) {
        SCOPED_TRACE(animating);
        Screen screen("pad");
        auto& tools = screen.open();
        screen.main->recorderAnimating = animating;
        // Calls made while the panel opened are left out by counting from here, so the comparison
        // below is exact for the one touch.
        const std::size_t before = screen.engine.calls.size();
        screen.touch(tools.metronomeActive);
        std::vector<std::string> engine = {"setMetronomeActiveFromTools 1"};
        std::vector<std::string> recorder = {"updateMetronomeButton"};
        // While the recorder's button animates, the touch still switches the metronome on, but it
        // is switched off again at once. The recorder is told to end its animation before its
        // button is refreshed, hence the insertion at the front.
        if (animating) {
            engine.emplace_back("setMetronomeActiveFromTools 0");
            recorder.insert(recorder.begin(), "handleMetronomeAnimation 0");
        }
        EXPECT_EQ(screen.callsFrom(before), engine);
        EXPECT_EQ(screen.main->recorderCalls, recorder);
    }
}

// The connection is only noticed at a refresh, so each change of interAppConnected is followed by
// updateMetronomeActiveAndBpm. The tap button dims less than the other two controls.
TEST(ToolsTempo, AnInterAppHostDimsTheTempoControlsAndMakesThemInert)
{
    Screen screen;
    auto& tools = screen.open();
    screen.engine.interAppConnected = true;
    tools.updateMetronomeActiveAndBpm();
    const std::pair<std::shared_ptr<Platform::UI::Control>, float> dimmed[] = {
        {tools.barLevel, 0.3f}, {tools.bpmDisplayButton, 0.3f}, {tools.tapButton, 0.5f}};
    for (const auto& [control, alpha] : dimmed) {
        EXPECT_FLOAT_EQ(control->alpha(), alpha);
        EXPECT_FALSE(control->isEnabled());
    }
    const std::size_t before = screen.engine.calls.size();
    // The same four taps set the tempo to 120 in the tap test above, so an empty call list here
    // shows that the button is inert and not merely tapped too seldom.
    for (int tap = 0; tap < 4; ++tap) {
        screen.touch(tools.tapButton);
        screen.host.advance(0.45);
    }
    screen.touch(tools.barLevel);
    screen.touch(tools.bpmDisplayButton);
    EXPECT_EQ(screen.callsFrom(before), std::vector<std::string>{}) << "nothing reaches the tempo";
    EXPECT_EQ(tools.bpmPicker()->view()->superview(), nullptr);

    // Disconnecting must undo both effects, full opacity and enabled, or the tempo would stay
    // locked after the host has gone.
    screen.engine.interAppConnected = false;
    tools.updateMetronomeActiveAndBpm();
    for (const auto& [control, alpha] : dimmed) {
        EXPECT_FLOAT_EQ(control->alpha(), 1.0f);
        EXPECT_TRUE(control->isEnabled());
    }
}

TEST(ToolsTempo, ThePickerOpensOverTheScreenAndItsChoiceBecomesTheTempo)
{
    // On the phones the picker goes into the main view, 88 points higher on the smaller one. On
    // the tablet it goes into the panel, where its 568 points end at the popover's bottom edge:
    // 443 − 568 + 568 = 443.
    const struct {
        const char* model;
        Platform::UI::Rect frame;
        bool inPanel;
    } cases[] = {{"phone", {0, 0, 320, 568}, false},
                 {"phone35", {0, -88, 320, 480}, false},
                 {"pad", {0, 443 - 568, 320, 568}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Screen screen(c.model);
        auto& tools = screen.open();
        screen.engine.scriptBpm(99.7f);
        screen.touch(tools.bpmDisplayButton);
        const auto picker = tools.bpmPicker();
        EXPECT_EQ(picker->view()->superview(), c.inPanel ? tools.view() : screen.main->view());
        EXPECT_EQ(picker->view()->frame(), c.frame);
        EXPECT_EQ(picker->title(), "BPM 99.7");
        // The first wheel counts whole beats from 55 and the second tenths, so rows 70 and 3 stand
        // for 55 + 70 + 0.3 = 125.3.
        picker->thePicker->selectRow(70, 0, false);
        picker->thePicker->selectRow(3, 1, false);
        // The test reports the choice itself after placing both wheels, and closeAndSave then
        // writes the tempo and takes the picker off its parent view.
        picker->didSelectRow(*picker->thePicker, 3, 1);
        picker->closeAndSave(nullptr);
        EXPECT_EQ(picker->view()->superview(), nullptr);
        EXPECT_EQ(screen.engine.calls.back(), "setBpm 125.3");
        EXPECT_EQ(tools.bpmDisplay->text(), "BPM:125.3");
    }
}

} // namespace
