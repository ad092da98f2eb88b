// The studio's transport bar: what its buttons show of the studio's transport, undo and
// redo on the open project, tap tempo and the picker, the audible and the silent metronome,
// and what its buttons ask of the recorder, the timeline and the studio screen controller.

#include "TransportFixture.h"

#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Platform/UI/Modals/PopoverPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace TransportTest;

// The match is on the whole recorded string, arguments included, so "setBpm 120" would not be
// found in an entry such as "setBpm 120.5".
bool contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Each row gets a new bar, puts the transport into one state and calls updateButtons() directly,
// so the values read afterwards come from that one refresh and not from a notification.
TEST(TransportBarState, ButtonsShowTheStudiosTransportAndDimWhatCannotBeUsed)
{
    struct Case {
        const char* name;
        bool playing, recording, looping, bounce;
        float play, record;
        bool recordEnabled, rewindEnabled;
    };
    // Two rows lock a button: recording turns rewind off, and looping turns record off. The last
    // row sets playing and recording as well as the bounce, and expects both lights at 0, so the
    // non-realtime flag has to win over the other two when the lights are chosen.
    const Case cases[] = {
        {"stopped", false, false, false, false, 0, 0, true, true},
        {"playing", true, false, false, false, 1, 0, true, true},
        {"recording", true, true, false, false, 1, 1, true, false},
        {"looping", true, false, true, false, 1, 0, false, true},
        {"a bounce, whatever the flags say", true, true, false, true, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransportBar t;
        if (c.playing)
            t.transport().play();
        t.transport().enableRecording(c.recording);
        t.transport().setLooping(c.looping);
        t.transport().setNonRealtime(c.bounce);
        t.bar->updateButtons();
        EXPECT_EQ(t.bar->playButton->value(), c.play);
        EXPECT_EQ(t.bar->recordButton->value(), c.record);
        EXPECT_EQ(t.bar->recordButton->isEnabled(), c.recordEnabled);
        // Dimming goes with the enabled state: a button that cannot be used is drawn at half
        // opacity, and alpha has to return to 1 when it can.
        EXPECT_EQ(t.bar->recordButton->alpha(), c.recordEnabled ? 1.0f : 0.5f);
        EXPECT_EQ(t.bar->rewindButton->isEnabled(), c.rewindEnabled);
        EXPECT_EQ(t.bar->rewindButton->alpha(), c.rewindEnabled ? 1.0f : 0.5f);
        // The transport is taken out of the bounce and stopped before the row's fixture goes away,
        // so no row ends with it running.
        t.transport().setNonRealtime(false);
        t.transport().stop();
    }
}

TEST(TransportBarState, TheTempoReadsWithOneDecimal)
{
    TransportBar t;
    t.engine.scriptBpm(97.25f);
    t.bar->updateButtons();
    // 97.25 is exact in binary and lies midway between 97.2 and 97.3, so this pins how a tie is
    // rounded: to the even digit, 97.2.
    EXPECT_EQ(t.bar->bpmLabel->text(), "97.2");
}

TEST(TransportBarUndo, UndoAndRedoFollowTheProjectsHistoryAndALoadClearsIt)
{
    TransportBar t;
    EXPECT_FALSE(t.bar->undoButton->isEnabled());
    EXPECT_FALSE(t.bar->redoButton->isEnabled());

    t.edit(1);
    // The buttons are read only after deliver(), here and after each tap below, because they
    // follow the undo manager's change message and not the edit itself.
    t.deliver();
    EXPECT_TRUE(t.bar->undoButton->isEnabled());
    EXPECT_FALSE(t.bar->redoButton->isEnabled());

    t.tap(*t.bar->undoButton);
    t.deliver();
    // An absent property also converts to 0, so this holds whether the undo removes the value or
    // sets it back.
    EXPECT_EQ(static_cast<int>(t.project->getMainGroup().getNode()["testValue"]), 0) << "undone";
    EXPECT_FALSE(t.bar->undoButton->isEnabled());
    EXPECT_TRUE(t.bar->redoButton->isEnabled());

    t.tap(*t.bar->redoButton);
    t.deliver();
    EXPECT_EQ(static_cast<int>(t.project->getMainGroup().getNode()["testValue"]), 1) << "redone";

    // A project load: the history starts empty, both off until the next edit.
    t.bar->rebuildFromProject();
    EXPECT_FALSE(t.bar->undoButton->isEnabled());
    EXPECT_FALSE(t.bar->redoButton->isEnabled());
    // This edit shows that the rebuild left the bar listening: without a listener on the undo
    // manager the button would stay off.
    t.edit(2);
    t.deliver();
    EXPECT_TRUE(t.bar->undoButton->isEnabled());
}

TEST(TransportBarUndo, RebuildsAndTheBarsEndLeaveNoListenerOnTheUndoManager)
{
    // Two rebuilds in a row check that each one replaces the listener of the one before, and the
    // reset checks that the bar takes the last one with it. The project outlives the bar in the
    // fixture, so the undo manager is still there to call whatever stayed registered.
    TransportBar t;
    auto* undo = t.project->getUndoManager();
    t.bar->rebuildFromProject();
    t.bar->rebuildFromProject();
    // Without a listener at this point the rest of the test would pass without proving anything.
    ASSERT_NE(t.bar->undoListener(), nullptr);
    t.bar.reset();
    // A listener left behind would be called here, freed (the sanitizer tree sees it).
    t.edit(3);
    undo->undo();
    t.deliver();
    SUCCEED();
}

TEST(TransportBarUndo, WithoutAProjectARebuildDropsTheListenerAndLeavesTheButtons)
{
    TransportBar t;
    // The edit turns undo on first. A new bar starts with it off, so only a button that was on can
    // show that the rebuild left it alone.
    t.edit(1);
    t.deliver();
    t.studio.setProject(nullptr);
    t.bar->rebuildFromProject();
    EXPECT_EQ(t.bar->undoListener(), nullptr);
    EXPECT_TRUE(t.bar->undoButton->isEnabled());
    t.bar->hitUndo(); // nothing to act on: nothing happens
}

// Taps 0.5 s apart mean 60 / 0.5 = 120 BPM. The bar already starts at 120, so the tempo's value
// cannot tell whether a tap set it; the engine's call log can.
TEST(TransportBarTempo, ATapChangesTheTempoOnlyFromTheFourthTap)
{
    TransportBar t;
    std::vector<float> tempi;
    for (int tap = 1; tap <= 5; ++tap) {
        t.host.advance(0.5);
        t.bar->hitBpm();
        tempi.push_back(t.tempo());
        // The log is not cleared between taps, so the call made at the fourth tap is still found
        // at the fifth. For taps one to three the entry must be missing.
        EXPECT_EQ(contains(t.engine.calls, "setBpm 120"), tap >= 4) << "tap " << tap;
    }
    EXPECT_FLOAT_EQ(tempi.back(), 120.0f);
}

TEST(TransportBarTempo, ALongPressOpensThePickerAsAPopoverFromTheButtonOnATablet)
{
    TransportBar t;
    // The button is set to 1 by hand so that the 0 expected after the pick proves that
    // didSelectBPM() resets it.
    t.bar->bpmButton->setValue(1);
    t.hold(*t.bar->bpmButton, 1.0);
    ASSERT_NE(t.bar->bpmPickerPopover, nullptr);
    EXPECT_TRUE(t.bar->bpmPickerPopover->isPopoverVisible());
    EXPECT_EQ(t.bar->bpmPickerPopover->arrowDirection(), Platform::UI::kPopoverArrowDown);
    EXPECT_EQ(t.bar->bpmPickerPopover->contentViewController(), t.bar->bpmPickerViewController);

    // Calling the delegate method directly stands in for a choice in the picker. One call has to
    // set the tempo, refresh the label, release the button and drop the popover.
    t.bar->didSelectBPM(133.5f);
    EXPECT_EQ(t.tempo(), 133.5f);
    EXPECT_EQ(t.bar->bpmLabel->text(), "133.5");
    EXPECT_EQ(t.bar->bpmButton->value(), 0);
    EXPECT_EQ(t.bar->bpmPickerPopover, nullptr);
}

TEST(TransportBarTempo, AShortPressOpensNothing)
{
    TransportBar t;
    // Together with the 1.0 s hold in the test above, this places the long-press threshold above
    // 0.9 s and at no more than 1.0 s.
    t.hold(*t.bar->bpmButton, 0.9);
    EXPECT_EQ(t.bar->bpmPickerPopover, nullptr);
}

TEST(TransportBarTempo, OnAPhoneThePickerCoversTheStudioScreen)
{
    for (const bool fourInch : {true, false}) {
        SCOPED_TRACE(fourInch ? "4-inch" : "3.5-inch");
        // The first argument chooses a phone instead of the default tablet, the second the 4-inch
        // screen instead of the 3.5-inch one.
        TransportBar t(false, fourInch);
        t.bar->openBpmPicker();
        const auto picker = t.bar->bpmPickerViewController->view();
        EXPECT_EQ(picker->superview(), t.timeline.view);
        // The shorter picker starts 88 points above the top of its parent, which is the difference
        // between the two heights, 568 - 480, so its lower edge lies at 392.
        EXPECT_EQ(picker->frame(), fourInch ? Rect(0, 0, 320, 568) : Rect(0, -88, 320, 480));
        EXPECT_EQ(t.bar->bpmPickerPopover, nullptr);
    }
}

TEST(TransportBarTempo, APickedTempoIsHeldWithinTheTapTemposRange)
{
    struct Case {
        float picked, set;
    };
    // Both ends belong to the range: 55 and 240 pass unchanged, while 54 is raised to 55 and 400
    // is lowered to 240.
    for (const auto& c : {Case{54.0f, 55.0f}, Case{55.0f, 55.0f}, Case{240.0f, 240.0f}, Case{400.0f, 240.0f}}) {
        TransportBar t;
        t.bar->didSelectBPM(c.picked);
        EXPECT_EQ(t.tempo(), c.set) << c.picked;
    }
    TransportBar t;
    // NaN compares false with either limit, so a plain range check can let it through; it has to
    // be turned away separately, leaving the starting 120.
    t.bar->didSelectBPM(std::nanf(""));
    EXPECT_EQ(t.tempo(), 120.0f) << "not a tempo: the tempo stays";
}

TEST(TransportBarMetronome, ALongPressBlinksSilentlyOnTheBeatAndATapThenClicks)
{
    TransportBar t;
    t.hold(*t.bar->metronomeButton, 1.0);
    // Status 2 is the silent blink and status 1, expected after the tap at the end, the audible
    // click. The switch's value follows the click alone, which is why it reads 0 here while the
    // image is visible and the timer runs.
    EXPECT_EQ(t.engine.metronomeStatus, 2);
    EXPECT_EQ(t.bar->metronomeButton->value(), 0) << "the switch shows off";
    EXPECT_FALSE(t.bar->metronomeImage->isHidden());
    EXPECT_TRUE(t.bar->metronomeTimerRunning());

    // At 120 BPM a beat is 22,050 frames; the blink starts only within 1,763 of a beat.
    t.engine.absoluteFrames = 3 * 22050 + 1764;
    // The timer has to fire within this step to look at the frame counter. The counter stands one
    // frame beyond the window, so the blink must wait; one frame less, below, starts it.
    t.host.advance(0.04);
    EXPECT_FALSE(t.bar->metronomeIsAnimating());
    t.engine.absoluteFrames = 3 * 22050 + 1763;
    t.host.advance(0.04);
    EXPECT_TRUE(t.bar->metronomeIsAnimating());
    EXPECT_DOUBLE_EQ(t.bar->metronomeImage->animationDuration(), 0.5) << "one cycle a beat";

    // A tempo change restarts the blink at the next beat with the new beat's length.
    t.engine.absoluteFrames = 5;
    // Frame 5 is just after a beat at either tempo, so the blink may restart on the next timer
    // step. It is checked before the clock moves, to show that the pick itself stops the old
    // blink; the new beat lasts 60 / 60 = 1 s.
    t.bar->didSelectBPM(60);
    EXPECT_FALSE(t.bar->metronomeIsAnimating());
    t.host.advance(0.04);
    EXPECT_DOUBLE_EQ(t.bar->metronomeImage->animationDuration(), 1.0);

    t.tap(*t.bar->metronomeButton);
    EXPECT_EQ(t.engine.metronomeStatus, 1) << "the click sounds";
    EXPECT_EQ(t.bar->metronomeButton->value(), 1);
    EXPECT_TRUE(t.bar->metronomeImage->isHidden());
    EXPECT_FALSE(t.bar->metronomeTimerRunning());
    EXPECT_TRUE(contains(t.engine.calls, "resetmAbsoluteFrameCounter")) << "stopped: the beat clock restarts";
}

TEST(TransportBarMetronome, NoTempoNoBlink)
{
    TransportBar t;
    t.bar->metronomeLongPress();
    // At 0 BPM a beat has no finite length, so there is nothing to align the blink to. The 0.2 s
    // that follow are five times the step that was enough to start it in the test above.
    t.engine.scriptBpm(0);
    t.host.advance(0.2);
    EXPECT_FALSE(t.bar->metronomeIsAnimating());
}

TEST(TransportBarButtons, RewindFlashesAndScrollsPlayChecksTheLength)
{
    TransportBar t;
    t.tap(*t.bar->rewindButton);
    EXPECT_EQ(t.bar->rewindButton->value(), 1);
    EXPECT_TRUE(contains(t.timeline.calls, "scrollToCursor"));
    // The two readings, at 0.49 s and 0.51 s after the tap, bracket a flash of half a second.
    t.host.advance(0.49);
    EXPECT_EQ(t.bar->rewindButton->value(), 1);
    t.host.advance(0.02);
    EXPECT_EQ(t.bar->rewindButton->value(), 0);

    // Auto-scroll is disabled first so that the tap on play has something to clear. The manager is
    // shared by the whole process, so the flag would otherwise carry over into later tests.
    TimeLineManager::shared().setDisableAutoScroll(true);
    t.tap(*t.bar->playButton);
    EXPECT_TRUE(contains(t.timeline.calls, "checkProjectLength"));
    EXPECT_FALSE(TimeLineManager::shared().disableAutoScroll());
}

TEST(TransportBarButtons, NavigatorAndGridToggleTheTimelinesFlags)
{
    TransportBar t;
    auto& manager = TimeLineManager::shared();
    // The expectations are built from the flags as found, because the shared manager may hold
    // either value when the test starts. The second round checks the opposite direction and puts
    // both flags back.
    for (int round = 0; round < 2; ++round) {
        const bool hidden = manager.isNavigatorHidden(), grid = manager.isGridActive();
        t.timeline.calls.clear();
        t.tap(*t.bar->navigatorButton);
        EXPECT_EQ(manager.isNavigatorHidden(), !hidden);
        // The whole log is compared, so the call must come exactly once per tap. Its argument is 1
        // in both rounds and therefore does not tell whether the navigator is shown.
        EXPECT_EQ(t.timeline.calls, (std::vector<std::string>{"updateNavigatorVisibility 1"}));
        EXPECT_EQ(t.bar->navigatorButton->value(), hidden ? 1 : 0);
        t.tap(*t.bar->gridButton);
        EXPECT_EQ(manager.isGridActive(), !grid);
        // The grid choice must also reach the user defaults, not just the manager's flag.
        EXPECT_EQ(t.engine.userDefaults().BoolForKey(TimeLineManager::kGridOnKey), !grid);
        EXPECT_EQ(t.bar->gridButton->value(), grid ? 0 : 1);
    }
}

} // namespace

namespace {

using namespace TransportTest;

// The tests below rely on this order by index: 3 is the metronome, 4 the grid, 5 undo and 6 redo.
std::vector<Rect> rowFrames(const TransportViewController& bar)
{
    return {bar.recordButton->frame(), bar.playButton->frame(), bar.rewindButton->frame(), bar.metronomeButton->frame(),
            bar.gridButton->frame(),   bar.undoButton->frame(), bar.redoButton->frame()};
}

// The clock advances 0.5 s, past the 0.3 s rotation, so the frames are read once the animation is
// over. A test that depends on the view's size has to set its frame before calling this.
void rotate(TransportBar& t, Platform::UI::InterfaceOrientation to)
{
    t.bar->willRotateToInterfaceOrientation(to, 0.3);
    t.host.advance(0.5);
}

TEST(TransportBarPhone, RotationLaysTheButtonsOutInTwoRowsOrOne)
{
    using O = Platform::UI::InterfaceOrientation;
    TransportBar t(false, false);
    t.bar->view()->setFrame({0, 0, 480, 46});
    rotate(t, O::LandscapeRight);
    EXPECT_EQ(rowFrames(*t.bar), (std::vector<Rect>{{8, 3, 67, 43},
                                                    {75, 3, 63, 43},
                                                    {138, 3, 68, 43},
                                                    {206, 3, 70, 43},
                                                    {275, 3, 70, 43},
                                                    {344, 3, 67, 43},
                                                    {411, 3, 67, 43}}));
    EXPECT_EQ(t.bar->metronomeImage->frame(), t.bar->metronomeButton->frame());
    EXPECT_EQ(t.bar->scrollView->frame(), Rect(0, 0, 480, 46));
    EXPECT_EQ(t.bar->scrollView->contentSize(), Platform::UI::Size(480, 46));

    t.bar->view()->setFrame({0, 0, 320, 80});
    rotate(t, O::Portrait);
    // Portrait uses columns 78 points apart, 70 for the button and 8 for the gap: 8, 86, 164, 242.
    // The second row leaves the first column empty and puts grid, undo and redo under play, rewind
    // and metronome.
    EXPECT_EQ(rowFrames(*t.bar), (std::vector<Rect>{{8, 3, 70, 43},
                                                    {86, 3, 70, 43},
                                                    {164, 3, 70, 43},
                                                    {242, 3, 70, 43},
                                                    {86, 48, 70, 35},
                                                    {164, 48, 70, 35},
                                                    {242, 48, 70, 35}}));
    EXPECT_EQ(t.bar->scrollView->frame(), Rect(0, 0, 320, 80));
    EXPECT_EQ(t.bar->scrollView->contentSize(), Platform::UI::Size(320, 80));
}

TEST(TransportBarPhone, AWideLandscapeViewSpreadsTheRightHandButtons)
{
    TransportBar t(false, true);
    t.bar->view()->setFrame({0, 0, 568, 46});
    rotate(t, Platform::UI::InterfaceOrientation::LandscapeLeft);
    const auto frames = rowFrames(*t.bar);
    // Compared with the 480-point row, the metronome moves right by 40, the grid by 55, and undo
    // and redo by 80 each.
    EXPECT_EQ(frames[3], Rect(246, 3, 70, 43));
    EXPECT_EQ(frames[4], Rect(330, 3, 70, 43));
    EXPECT_EQ(frames[5], Rect(424, 3, 67, 43));
    EXPECT_EQ(frames[6], Rect(491, 3, 67, 43));
    EXPECT_EQ(t.bar->scrollView->contentSize(), Platform::UI::Size(488, 46));
}

TEST(TransportBarPhone, TheChannelStripsFlapMovesTheButtonsOnAFourInchLandscapePhoneOnly)
{
    struct Case {
        float offset;
        float metronome, grid;
    };
    // Undo and redo move left by the full offset: at 120, undo goes from 424 to 304 and redo from
    // 491 to 371. The metronome and the grid have their own positions for the open and closed
    // flap, and record stays where it is.
    for (const auto& c : {Case{120, 206, 275}, Case{0, 236, 325}}) {
        TransportBar t(false, true);
        rotate(t, Platform::UI::InterfaceOrientation::LandscapeLeft);
        t.bar->updateButtonsPositionsToOffset(c.offset);
        const auto frames = rowFrames(*t.bar);
        EXPECT_EQ(frames[0], Rect(8, 3, 67, 43));
        EXPECT_EQ(frames[3], Rect(c.metronome, 3, 70, 43)) << c.offset;
        EXPECT_EQ(t.bar->metronomeImage->frame(), frames[3]);
        EXPECT_EQ(frames[4], Rect(c.grid, 3, 70, 43));
        EXPECT_EQ(frames[5], Rect(424 - c.offset, 3, 67, 43));
        EXPECT_EQ(frames[6], Rect(491 - c.offset, 3, 67, 43));
    }
    // Each round fails one of the two conditions: the 3.5-inch phone is turned to landscape, and
    // the 4-inch phone stays in portrait. The same offset of 120 must then move nothing.
    for (const bool fourInch : {false, true}) {
        TransportBar t(false, fourInch);
        if (!fourInch)
            rotate(t, Platform::UI::InterfaceOrientation::LandscapeLeft);
        const auto before = rowFrames(*t.bar);
        t.bar->updateButtonsPositionsToOffset(120);
        EXPECT_EQ(rowFrames(*t.bar), before) << (fourInch ? "portrait" : "3.5-inch");
    }
}

} // namespace

namespace {

TEST(TransportBarBrowser, TheBrowserOpensFromItsButtonWhereItStandsInTheRootView)
{
    TransportTest::TransportBar t;
    t.tap(*t.bar->browserButton);
    ASSERT_NE(t.recorder->browser, nullptr);
    const auto& popover = t.recorder->browser->popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isPopoverVisible());
    // The button stands at (675, 603) in the root view, 70 x 40: the popover stands beside
    // it, level with it or above or below it, and never over it.
    const Rect button(675, 603, 70, 40);
    const auto shown = popover->frame();
    // Level means that the popover's vertical span takes in the button's middle, y = 623; in line
    // means that its horizontal span takes in x = 710. Either is enough, since the side is left to
    // the placement.
    const bool level = shown.minY() <= button.midY() && button.midY() <= shown.maxY();
    const bool inLine = shown.minX() <= button.midX() && button.midX() <= shown.maxX();
    EXPECT_TRUE(level || inLine) << shown.minX() << " " << shown.minY();
    // The comparisons are strict, so a popover that merely touches an edge of the button, for
    // instance one ending at x = 675, does not count as covering it.
    EXPECT_FALSE(shown.minX() < button.maxX() && button.minX() < shown.maxX() && shown.minY() < button.maxY() &&
                 button.minY() < shown.maxY());
    t.recorder->browser->releasePopover();
}

} // namespace
