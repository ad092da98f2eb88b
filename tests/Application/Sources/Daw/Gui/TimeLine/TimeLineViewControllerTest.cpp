/*
 * Drives the whole studio screen in a headless window, over a real engine and project but a fake
 * recorder bridge. Most tests open a project, show the screen, act through touches, the transport
 * or the manager, and let the host's clock run so that timers and animations take effect. Results
 * are then read from view frames, the transport, the project tree and the calls noted by the
 * fakes. The engine has to know the project and the bridge before the screen is built, and the
 * screen has to go before the bridge does.
 */
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Daw/Gui/TimeLine/GridView.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerIndicator.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TracksScrollView.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineFixture.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "StudioEngineFixture.h"
#include "Support/UI/FakeMainViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace StudioScreenTest;
using Platform::UI::Rect;

// Adds the recorder bridge, alerts and main screen that the studio screen talks to. The window
// model and the device are passed separately and have to agree: one sets the window's size, the
// other picks the layout.
class StudioScreen : public StudioEngineFixture {
protected:
    explicit StudioScreen(const std::string& model = "pad", TimeLineDevice device = {Platform::DeviceIdiom::Pad})
        : StudioEngineFixture(model), device_(device)
    {
        engine.alertsTarget = &alerts;
        engine.recorderStudio = &bridge;
        // An armed track gives a rebuild a rig to save and load back, which the rebuild test looks
        // for among the bridge's calls.
        bridge.tracks[0].armed = true;
    }
    // The window's host outlives this fixture's studio bridge and may still hold the screen,
    // whose freeze helper asks the engine for the bridge as it goes.
    ~StudioScreen() override
    {
        engine.recorderStudio = nullptr;
        controller.reset();
    }

    // Opens the project and shows the studio screen in the window.
    void Show(const std::string& playlist = {}, const std::vector<std::string>& clips = {"", ""})
    {
        // The project comes first, since opening it also installs the studio engine that the
        // screen will ask for. With the default clips there is a drum lane at row 0 and audio
        // lanes at rows 1 and 2.
        Open(clips, true, playlist);
        controller = std::make_shared<TimeLineViewController>(device_, *manager);
        controller->setMainViewController(&main);
        host.setRoot(controller);
        // The tablet is tested in landscape. The phone stays upright until a test turns it.
        if (device_.isPad()) {
            EXPECT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
        }
        controller->view();
        controller->timeLineVisible(true);
    }
    Vorn::DAW::Transport& Transport() { return *studio.getTransport(); }
    // A value tree is a handle on shared data, so a read through it sees what the screen has
    // written to the project.
    juce::ValueTree Playlist() { return project->getMainGroup().findItemWithName("Playlist").getNode(); }
    // Read again at each use, so the expected sizes follow a rotation.
    const Rect& V() { return controller->view()->bounds(); }

    TimeLineDevice device_;
    // Declared before the alerts, which are constructed on it.
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    RecorderTest::FakeRecorderStudio bridge;
    TestSupport::UI::FakeMainViewController main;
    std::shared_ptr<TimeLineViewController> controller;
};

class PhoneStudioScreen : public StudioScreen {
protected:
    PhoneStudioScreen() : StudioScreen("phone35", {Platform::DeviceIdiom::Phone}) {}
};

TEST_F(StudioScreen, TheTabletLaysTheTracksOutBesideTheHeadersAndTheOpenStrip)
{
    Show();
    const auto& z = controller->sizes();
    EXPECT_EQ(z.H, 140);
    EXPECT_EQ(z.R, 48);
    EXPECT_EQ(z.N, 0);
    EXPECT_EQ(z.Wd, 22);
    EXPECT_EQ(z.M, 45);
    // The strip starts open, so everything right of it moves over by its width.
    const float x = z.S + z.Wd + z.H;
    // The lanes start at S + Wd + H and stop Wd short of the right edge, which is why Wd is taken
    // off twice.
    const float width = V().width() - z.S - z.H - 2 * z.Wd;
    EXPECT_EQ(controller->tracksScrollView()->frame(), (Rect{x, z.R, width, V().height() - z.R - z.N - z.M}));
    EXPECT_EQ(controller->ruler()->frame().origin.x, x);
    EXPECT_EQ(controller->ruler()->frame().size.height, z.R);
    EXPECT_EQ(controller->ruler()->backgroundColor(), Platform::UI::Color::rgba(37 / 255.0f, 0, 0));
    EXPECT_EQ(controller->grid()->frame().origin.x, x);
    EXPECT_EQ(controller->headersScrollView()->frame(), (Rect{z.S + z.Wd, z.R, z.H, 630}));
    EXPECT_EQ(controller->counterBackground()->frame(), (Rect{z.S + z.Wd, -2, 138, 53}));
    EXPECT_EQ(controller->timeDigits()->frame(), (Rect{z.S + z.Wd + 20, 10, 105, 33}));
    EXPECT_EQ(controller->flapView()->frame().size, (Platform::UI::Size{18, 104}));
    // The flap is 18 wide, so a centre 9 further right puts its left edge exactly at Wd + S.
    EXPECT_EQ(controller->flapView()->center(), (Platform::UI::Point{z.Wd + z.S + 9, V().height() / 2}));
    EXPECT_EQ(controller->stripView()->center().x, z.Wd + z.S / 2);
    EXPECT_TRUE(controller->isStripVisible());
}

TEST_F(PhoneStudioScreen, ThePhoneLeavesRoomForTheNavigator)
{
    Show();
    const auto& z = controller->sizes();
    EXPECT_EQ(z.H, 0);
    EXPECT_EQ(z.R, 30);
    EXPECT_EQ(z.N, 54);
    EXPECT_EQ(z.Wd, 0);
    EXPECT_EQ(z.M, 0);
    // On this device the lanes lose 30 points at the top and 54 at the bottom, and the navigator
    // starts where they end.
    const auto lanes = controller->tracksScrollView()->frame();
    EXPECT_EQ(lanes.origin.y, 30);
    EXPECT_EQ(lanes.height(), V().height() - 30 - 54);
    EXPECT_EQ(controller->navigator()->view()->frame().origin.y, lanes.maxY());
    EXPECT_EQ(controller->navigator()->view()->frame().height(), 54);
    EXPECT_EQ(controller->headersScrollView(), nullptr);

    // Hidden, the navigator gives its height to the tracks.
    manager->setNavigatorHidden(true);
    // The flag in the manager is set first, because this call reads it. With false the new frames
    // can be checked at once; the call with true below is given 0.31 seconds to finish moving.
    controller->updateNavigatorVisibility(false);
    EXPECT_EQ(controller->tracksScrollView()->frame().height(), V().height() - 30);
    EXPECT_TRUE(controller->tracksScrollView()->showsHorizontalScrollIndicator());
    manager->setNavigatorHidden(false);
    controller->updateNavigatorVisibility(true);
    host.advance(0.31);
    EXPECT_EQ(controller->tracksScrollView()->frame().height(), V().height() - 30 - 54);
    EXPECT_EQ(controller->navigator()->view()->frame().origin.y, controller->tracksScrollView()->frame().maxY());
    EXPECT_FALSE(controller->tracksScrollView()->showsHorizontalScrollIndicator());
}

TEST_F(StudioScreen, ARebuildTakesTheProjectsTempoLocatorsAndLength)
{
    // Opened without Show, so that the first rebuild can run while the screen has no window. The
    // length is in tenths of a second: 4200 becomes 420 seconds in the manager.
    Open({"", ""}, true,
         "projectLength=\"4200\" playlistBpm=\"90\" loopStart=\"1000.75\" loopEnd=\"88200.5\" loopActive=\"1\"");
    controller = std::make_shared<TimeLineViewController>(device_, *manager);
    controller->setMainViewController(&main);
    // Before its views exist: the values reach the manager and the bridge all the same.
    controller->rebuildFromProject();
    EXPECT_EQ(IStudioTransport::shared().getBpm(), 90);
    EXPECT_FLOAT_EQ(manager->projectDuration(), 420);
    EXPECT_FLOAT_EQ(manager->loopStart(), 1000.75f);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 88200.5f);
    EXPECT_TRUE(manager->looping());
    // The bridge gets whole samples with the fraction cut off, while the manager keeps 1000.75 and
    // 88200.5.
    EXPECT_EQ(bridge.callsStarting("SetLoopPoints"), (std::vector<std::string>{"SetLoopPoints 1000 88200"}));
    // The armed track's rig is saved and loaded back, and the rig screens refreshed.
    const auto save = std::find(bridge.calls.begin(), bridge.calls.end(), "SavePresetXmlForTrack 0");
    // The search for the load starts at the save, so a load that came first would not pass.
    ASSERT_NE(save, bridge.calls.end());
    EXPECT_NE(std::find(save, bridge.calls.end(), "LoadPresetXmlForTrack 0"), bridge.calls.end());
    EXPECT_EQ(main.studioCalls, (std::vector<std::string>{"presetRecalled"}));

    // Shown, the tablet starts 11 times wider than its tracks.
    host.setRoot(controller);
    EXPECT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
    controller->timeLineVisible(true);
    EXPECT_FLOAT_EQ(controller->zoomScale(), 11);
    // The base width leaves out 140 and twice 22 but not S, so the open strip narrows the view
    // without changing the width of the content.
    EXPECT_FLOAT_EQ(controller->tracksScrollView()->contentSize().width, 11 * (V().width() - 140 - 44));
    // The lanes: the drum lane and two audio lanes, the first audio lane selected.
    auto& lanes = *controller->tracksContainer();
    EXPECT_EQ(lanes.audioLanes().size(), 2u);
    // The drum lane is row 0, which makes the first audio lane row 1.
    EXPECT_EQ(lanes.getSelectedTrack(), 1);
    EXPECT_EQ(lanes.view()->frame().height(), lanes.getTotalTracksHeight());
    EXPECT_EQ(controller->navigator()->tracks().size(), 3u);
}

TEST_F(StudioScreen, LocatorsInReverseSwitchTheLoopingOff)
{
    Open({""}, true);
    // Looping and punch are both switched on, so that afterwards the two can be told apart: once
    // the loop is off, a manager that still shows looping has it from the punch state.
    Transport().setLooping(true);
    Transport().setPunchEnabled(true);
    Transport().setLeftLocator(88200);
    Transport().setRightLocator(44100);
    controller = std::make_shared<TimeLineViewController>(device_, *manager);
    host.setRoot(controller);
    controller->timeLineVisible(true);
    EXPECT_FALSE(Transport().isLooping());
    // The manager shows the punch region's state instead.
    EXPECT_TRUE(manager->looping());
    EXPECT_FLOAT_EQ(manager->loopStart(), 88200);
}

TEST_F(StudioScreen, ALoopChangeIsStoredInTheProjectWithoutUndo)
{
    Show();
    // Emptied first, so that the check at the end speaks of the locator changes alone and not of
    // what opening the project may have recorded.
    project->getUndoManager()->clearUndoHistory();
    manager->setLoopStart(44100);
    EXPECT_EQ(static_cast<double>(Playlist()[Ids::loopStart]), 44100);
    // The end now lies before the start. Both values are stored as given, and the transport does
    // not loop over them.
    manager->setLoopEnd(22050);
    EXPECT_EQ(static_cast<double>(Playlist()[Ids::loopEnd]), 22050);
    EXPECT_FALSE(Transport().isLooping());
    EXPECT_FALSE(project->getUndoManager()->canUndo());
}

TEST_F(StudioScreen, BadProjectValuesLeaveTheManagerAsItWas)
{
    // Tempo 0, locators in reverse and below zero, a project of no length.
    Show("projectLength=\"0\" playlistBpm=\"0\" loopStart=\"-500\" loopEnd=\"-900\"");
    // The manager keeps the 120 BPM and 360 seconds it had, since neither a tempo nor a length of
    // 0 is taken over.
    EXPECT_EQ(manager->bpm(), 120);
    EXPECT_FLOAT_EQ(manager->projectDuration(), 360);
    const float width = controller->tracksScrollView()->contentSize().width;
    EXPECT_TRUE(std::isfinite(width));
    EXPECT_GE(width, controller->tracksScrollView()->bounds().width());
    // Lets the timer place the playhead at least once. A division by the zero length or tempo
    // would show up here as a position that is not finite.
    host.advance(0.2);
    EXPECT_TRUE(std::isfinite(controller->ruler()->indicator()->frame().origin.x));
}

TEST_F(StudioScreen, TheTimerMovesThePlayheadAndTheCounter)
{
    Show();
    EXPECT_TRUE(controller->isTimerRunning());
    // 17.6 beats at 120 BPM.
    Transport().setPositionInFrames(static_cast<int>(17.6 * 22050));
    // One beat at 120 BPM is 22050 frames. The counter is refreshed by the screen's timer, so the
    // clock has to run before the wheels are read.
    host.advance(0.05);
    const auto reading = controller->counterWheels();
    EXPECT_EQ(reading[5].value, 0);
    EXPECT_EQ(reading[3].value, 5);
    EXPECT_EQ(reading[2].value, 2);
    EXPECT_TRUE(reading[1].hidden);
    EXPECT_EQ(reading[0].value, 3);
    // The wheels show their digits, the hidden one none.
    const auto& wheels = controller->timeDigits()->subviews();
    // The labels lie in wheel order, so label 3 is wheel 3, the last digit of the bar.
    ASSERT_EQ(wheels.size(), 6u);
    EXPECT_EQ(dynamic_cast<Platform::UI::Label&>(*wheels[3]).text(), "5");
    EXPECT_TRUE(wheels[1]->isHidden());

    // The playhead is cut to a whole point before it is placed. The frame is relative to the
    // visible part of the ruler, hence the subtraction, and 17 is half the indicator's width.
    const float x = std::trunc(manager->getXBySample(static_cast<float>(Transport().getPositionInFrames())));
    const auto indicator = controller->ruler()->indicator()->frame();
    EXPECT_EQ(indicator, (Rect{x - controller->ruler()->visibleX() - 17, 48 - 33, 34,
                               controller->tracksScrollView()->bounds().height() - 2}));

    // A tap on the digits switches to hours, minutes and seconds.
    Transport().setPositionInFrames(3725 * 44100);
    // A point near the middle of the 105 by 33 digits, in window coordinates for the tap.
    const auto digits = controller->timeDigits()->convertPointTo({50, 16}, nullptr);
    host.tap(digits);
    host.advance(0.05);
    EXPECT_TRUE(controller->digitsInSeconds());
    std::array<int, 6> seconds{};
    // Turned round as in the counter's own tests: 3725 seconds read 01 02 05.
    for (std::size_t i = 0; i < 6; ++i)
        seconds[5 - i] = controller->counterWheels()[i].value;
    EXPECT_EQ(seconds, (std::array<int, 6>{0, 1, 0, 2, 0, 5}));

    controller->timeLineVisible(false);
    EXPECT_FALSE(controller->isTimerRunning());
}

TEST_F(StudioScreen, PlaybackKeepsThePlayheadInTheMiddleUntilTheUserScrolls)
{
    Show();
    auto& scroll = *controller->tracksScrollView();
    const float half = scroll.bounds().width() / 2;
    Transport().setPositionInFrames(static_cast<int>(manager->getSampleByX(3 * half)));
    Transport().play();
    host.advance(0.05);
    // The playhead is at three half views, so centring it scrolls by two. One point of slack
    // covers the distance played meanwhile.
    EXPECT_NEAR(scroll.contentOffset().x, 2 * half, 1);
    EXPECT_NEAR(controller->ruler()->indicator()->center().x, half, 1);

    // The user takes the view over: it stays where it is until the next play.
    manager->setDisableAutoScroll(true);
    // If the view still followed, this position would scroll it to four half views.
    Transport().setPositionInFrames(static_cast<int>(manager->getSampleByX(5 * half)));
    host.advance(0.05);
    EXPECT_NEAR(scroll.contentOffset().x, 2 * half, 1);
    Transport().stop();
}

TEST_F(StudioScreen, APlayheadNearTheEndGrowsTheProject)
{
    Show();
    project->getUndoManager()->clearUndoHistory();
    auto& scroll = *controller->tracksScrollView();
    const float end = scroll.contentSize().width;
    // 10 points before the end of a 360-second project: past 360 s is needed to grow.
    Transport().setPositionInFrames(360 * 44100 + 4410);
    Transport().play();
    host.advance(0.05);
    // 4410 frames past 360 seconds is 360.1 seconds, or 3601 tenths, and growth adds 60. The 0.05
    // seconds of playback cannot reach 360.2, so the sum is stable.
    EXPECT_EQ(static_cast<int>(Playlist()[Ids::projectLength]), 3601 + 60);
    EXPECT_FLOAT_EQ(manager->projectDuration(), 366.1f);
    EXPECT_NEAR(Transport().getNumBarsFloat(), 3661 * 2.0f, 0.01);
    EXPECT_FALSE(project->getUndoManager()->canUndo());
    // The playhead stood at the old right end. The longer project puts more time into the content,
    // so the same moment moves left by more than 40 points.
    EXPECT_LT(controller->ruler()->indicator()->center().x + scroll.contentOffset().x, end - 40);
    Transport().stop();
}

TEST_F(StudioScreen, ZoomStaysWithinItsLimitsAndNeverNarrowerThanTheView)
{
    Show();
    auto& scroll = *controller->tracksScrollView();
    // The scroll view's scale is relative to where the pinch started (11).
    ASSERT_FLOAT_EQ(controller->zoomScale(), 11);
    // Divided by 11 because the scale multiplies the zoom at the start of the pinch: 249 / 11
    // times 11 is 249.
    scroll.setZoomScale(249.0f / 11);
    EXPECT_FLOAT_EQ(controller->zoomScale(), 249);
    // Still relative to the 11, this asks for 498 and is held at 250.
    scroll.setZoomScale(2 * 249.0f / 11);
    EXPECT_FLOAT_EQ(controller->zoomScale(), 250);
    // The ruler and the grid have to span the same width as the lanes, or their lines would no
    // longer match the clips.
    EXPECT_FLOAT_EQ(controller->ruler()->visibleWidth(), scroll.contentSize().width);
    EXPECT_FLOAT_EQ(controller->grid()->visibleWidth(), scroll.contentSize().width);
    // Pinching in on a short project stops at the view's width.
    scroll.setZoomScale(0.001f);
    EXPECT_FLOAT_EQ(controller->zoomScale(), 1);
    EXPECT_GE(scroll.contentSize().width, scroll.bounds().width());
    // A full new layout drops the pinched zoom and returns to the starting 11.
    controller->updateSizeAndDisplay();
    EXPECT_FLOAT_EQ(controller->zoomScale(), 11);
}

TEST_F(StudioScreen, ARulerTapLandsOnTheNearestSixteenth)
{
    Show();
    // 160-point bars: a sixteenth is 10 points, 5,512.5 samples.
    controller->tracksScrollView()->setContentSize({160 * 180, 300});
    controller->handleRulerTap(173);
    // 173 points are 17.3 sixteenths, so the tap goes to number 17. 17 x 5512.5 is 93712.5, and
    // the half frame is cut off.
    EXPECT_EQ(Transport().getPositionInFrames(), 93712) << "17 sixteenths";
    controller->handleRulerTap(-50);
    EXPECT_EQ(Transport().getPositionInFrames(), 0);
    // Not while recording.
    Transport().setPositionInFrames(4410);
    Transport().enableRecording(true);
    Transport().play();
    controller->handleRulerTap(600);
    // Compared in hundreds, so up to 89 frames of the transport's own run still count as not
    // moved. The tap at 600 points would have gone to 330750.
    EXPECT_EQ(Transport().getPositionInFrames() / 100, 4410 / 100);
    Transport().stop();
}

TEST_F(StudioScreen, TheIndicatorDragStepsBetweenSixteenthsAndStopsPlayback)
{
    Show();
    // 160-point bars: a sixteenth is 10 points, 551.25 samples a point.
    controller->tracksScrollView()->setContentSize({160 * 180, 300});
    // The content was resized by hand, so the indicator is put in its place before a drag tries to
    // take hold of it.
    controller->updateCursorPosition();
    const auto drag = [this](float by) {
        auto& indicator = *controller->ruler()->indicator();
        // Both ends are worked out before the drag starts, because the indicator moves along with
        // the finger and would shift the second point.
        const auto from = indicator.convertPointTo({22, 10}, nullptr);
        const auto to = indicator.convertPointTo({22 + by, 10}, nullptr);
        host.drag(from, to, 0.2, 8);
    };
    Transport().play();
    drag(47);
    EXPECT_FALSE(Transport().isPlaying());
    // A drag of 47 points from the start is nearest to the fifth sixteenth, at 50 points. 5 x
    // 5512.5 is 27562.5, stored as 27562.
    EXPECT_EQ(Transport().getPositionInFrames(), 27562) << "on the sixteenth at 50 points";
    EXPECT_NEAR(controller->ruler()->indicator()->center().x, 50, 0.01);
    EXPECT_TRUE(controller->isTimerRunning());
    // The drag counts as the user taking over the view, so playback must not scroll it away
    // afterwards.
    EXPECT_TRUE(manager->disableAutoScroll());
    // Never before the start.
    drag(-300);
    // The position stops at 0 although the finger goes far past the left edge.
    EXPECT_EQ(Transport().getPositionInFrames(), 0);
    // Not while recording.
    Transport().enableRecording(true);
    Transport().play();
    const auto at = Transport().getPositionInFrames();
    drag(200);
    // A drag of 200 points would be 110250 frames. The limit of 22050 lies well above what the
    // transport plays during the 0.2 seconds of the drag.
    EXPECT_LT(Transport().getPositionInFrames() - at, 44100 / 2) << "only the transport's own run moves it";
    Transport().stop();
}

TEST_F(StudioScreen, TheFlapMovesBetweenItsPlaces)
{
    Show();
    const auto& z = controller->sizes();
    struct Case {
        TimeLineViewController::FlapPosition to;
        float flap, strip;
        bool visible;
    };
    using Flap = TimeLineViewController::FlapPosition;
    // The order matters: the screen starts with the strip open, so closed, open and hidden are
    // each a real move. Starting with open would leave the flap at its target and fail the check
    // halfway through.
    for (const auto& c :
         {Case{Flap::Closed, z.Wd + 9, z.Wd - z.S / 2, false}, Case{Flap::Open, z.Wd + z.S + 9, z.Wd + z.S / 2, true},
          Case{Flap::Hidden, z.Wd - 9, -(z.Wd + z.S / 2 + 9), false}}) {
        controller->moveFlap(c.to);
        // 0.15 seconds is halfway, where the presented centre must still differ from the target.
        // The further 0.16 take the total past the 0.3 seconds.
        host.advance(0.15);
        EXPECT_NE(controller->flapView()->presentedCenter().x, c.flap) << "moves over 0.3 s";
        host.advance(0.16);
        EXPECT_EQ(controller->flapView()->center().x, c.flap);
        EXPECT_EQ(controller->stripView()->center().x, c.strip);
        EXPECT_EQ(controller->isStripVisible(), c.visible);
    }
    // Open, the tracks start right of the strip; closed, right of the headers.
    controller->moveFlap(Flap::Closed);
    host.advance(0.31);
    EXPECT_EQ(controller->tracksScrollView()->frame().origin.x, z.H + z.Wd);
    EXPECT_EQ(controller->tracksScrollView()->frame().width(), V().width() - z.H - 2 * z.Wd);
}

TEST_F(PhoneStudioScreen, APhonesTapOnTheClosedFlapHidesIt)
{
    Show();
    const auto& z = controller->sizes();
    // The same tap is tried in two states: with the strip open it changes nothing, and after the
    // flap is closed it hides it.
    controller->handleFlapTap();
    host.advance(0.31);
    EXPECT_EQ(controller->flapView()->center().x, z.S + 9) << "open: a tap does nothing";
    controller->moveFlap(TimeLineViewController::FlapPosition::Closed);
    host.advance(0.31);
    controller->handleFlapTap();
    host.advance(0.31);
    // With Wd at 0 the centre of the 18-point flap lies at -9, so its right edge just touches the
    // screen's edge.
    EXPECT_EQ(controller->flapView()->center().x, -9);
    EXPECT_EQ(controller->stripView()->center().x, -z.S / 2 - 9);
    // With the flap hidden, a swipe may begin up to 16 points from the left edge; 17 is already
    // too far.
    EXPECT_TRUE(controller->edgeSwipeMayStart({16, 200}));
    EXPECT_FALSE(controller->edgeSwipeMayStart({17, 200}));
}

TEST_F(PhoneStudioScreen, ARotationLaysTheTracksOutForTheNewShape)
{
    Show();
    ASSERT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
    // Makes sure that the view itself has turned, since the heights below would prove nothing on
    // an upright view.
    ASSERT_LT(V().height(), V().width());
    // Lying on its side, the phone keeps 45 points free below the lanes instead of 54. The lanes
    // show their own scroll indicator, as they do when the navigator is hidden.
    EXPECT_EQ(controller->tracksScrollView()->frame().height(), V().height() - 30 - 45);
    EXPECT_TRUE(controller->tracksScrollView()->showsHorizontalScrollIndicator());
    EXPECT_EQ(controller->grid()->frame().height(), V().height() - 30 - 45);
    EXPECT_GE(controller->tracksScrollView()->contentSize().width, controller->tracksScrollView()->bounds().width());

    // Turning back has to restore the upright layout in full, with the navigator directly under
    // the lanes again.
    ASSERT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::Portrait, 0));
    EXPECT_EQ(controller->tracksScrollView()->frame().height(), V().height() - 30 - 54);
    EXPECT_EQ(controller->navigator()->view()->frame().origin.y, controller->tracksScrollView()->frame().maxY());
    EXPECT_FALSE(controller->tracksScrollView()->showsHorizontalScrollIndicator());
}

TEST_F(StudioScreen, AFlapDragShowsTheTipsOfWhereItLeftTheStrip)
{
    Show();
    // Window points of a drag across the flap (the tablet's window turns the view).
    const auto drag = [this](float by) {
        // Starts at the middle of the 18 by 104 flap. Both points are converted before the drag,
        // while the flap is still in its old place.
        const auto& flap = *controller->flapView();
        host.drag(flap.convertPointTo({9, 52}, nullptr), flap.convertPointTo({9 + by, 52}, nullptr), 0.2, 8);
        // Lets the flap finish its 0.3-second move, so that the next drag starts from a resting
        // place.
        host.advance(0.31);
    };
    // Leftwards: the strip closes, which ends the drag as cancelled.
    drag(-150);
    EXPECT_EQ(controller->flapView()->center().x, controller->sizes().Wd + 9);
    // Looks at the last call alone, because the main screen may have been told other things before
    // the tips.
    EXPECT_EQ(main.studioCalls.back(), "tips StudioNoStripPad");
    // Rightwards: it opens and the drag ends normally.
    drag(150);
    EXPECT_TRUE(controller->isStripVisible());
    EXPECT_EQ(main.studioCalls.back(), "tips StudioPad");
}

TEST_F(StudioScreen, TheNavigatorsDrumRowShowsTheDrumLanesPatterns)
{
    DrumTest::MachineFixture drums;
    const auto two = drums.Groove("Rock", "Rock A Straight", "rock_two.m4a", 120, 2);
    const auto four = drums.Groove("Rock", "Rock A Straight", "rock_four.m4a", 120, 4);
    // The drum machine is installed before the screen is built, so the drum lane finds it when it
    // is created.
    drums.Install();
    Show();
    std::vector<DrumMachineSequenceItem> song(2);
    song[0].snap = std::make_shared<DrumMachineSnapItem>(1, four);
    song[1].snap = std::make_shared<DrumMachineSnapItem>(2, two);
    song[1].beatPosition = 4;
    controller->tracksContainer()->getDrumsTrack()->rebuildFromDrumsEngine(song);
    // The snapshot is taken after the lane has its new song, and the update then fills the
    // navigator's rows from it.
    controller->navigatorCreateSnapshot();
    controller->navigatorUpdateTracks();
    // Row 0 is the drum lane, as in the tracks themselves.
    const auto& row = controller->navigator()->tracks().at(0)->clips();
    ASSERT_EQ(row.size(), 2u);
    // 720 beats across the navigator's width.
    const float beat = controller->navigator()->view()->bounds().width() / 720;
    // The 720 beats are 360 seconds at two beats a second. The first pattern covers beats 0 to 4
    // and the second starts at 4 and lasts 2, so the two clips meet without a gap.
    EXPECT_NEAR(row[0]->frame().size.width, 4 * beat, 1e-3);
    EXPECT_NEAR(row[1]->frame().origin.x, 4 * beat, 1e-3);
    EXPECT_NEAR(row[1]->frame().size.width, 2 * beat, 1e-3);
}

TEST_F(StudioScreen, ATapOnTheTracksSelectsTheTrackUnderIt)
{
    Show();
    auto& lanes = *controller->tracksContainer();
    ASSERT_EQ(lanes.getSelectedTrack(), 1);
    const float h = lanes.trackHeight();
    const auto inLanes = [&](float row) {
        // The scroll offset is added so that the point lies in the part of the wide content that
        // is on screen.
        const float x = controller->tracksScrollView()->contentOffset().x + 200;
        return lanes.view()->convertPointTo({x, h * row + h / 2}, nullptr);
    };
    // Row 1 is selected at the start, so the first tap goes to row 2. The tap on row 1 after it
    // shows that the selection also moves back.
    host.tap(inLanes(2));
    host.advance(0.5);
    EXPECT_EQ(lanes.getSelectedTrack(), 2);
    host.tap(inLanes(1));
    host.advance(0.5);
    EXPECT_EQ(lanes.getSelectedTrack(), 1);
}

TEST_F(StudioScreen, ArmingAnotherTrackFreezesThroughTheStudioScreen)
{
    Show();
    bridge.tracks[0].data = true;
    controller->startTrackFreeze(0, 3);
    // The timer stands still while a track is rendered, and the screen has registered itself with
    // the bridge for the time being.
    EXPECT_FALSE(controller->isTimerRunning());
    EXPECT_EQ(main.studioCalls.back(), "disableGuiForBounce 1");
    ASSERT_NE(bridge.Delegate(), nullptr);

    // Its views let go while it renders: the bridge goes back to the recorder first.
    main.studioCalls.clear();
    // The view is taken out of the window first, since the memory warning is expected to drop a
    // view that is no longer shown.
    controller->view()->removeFromSuperview();
    controller->didReceiveMemoryWarning();
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_EQ(bridge.Delegate(), nullptr);
    EXPECT_EQ(main.studioCalls, (std::vector<std::string>{"recorderResetMultiTraxEvents"}));
    // The manager must not keep the scroll view of a dropped screen. Without one its conversions
    // between points and samples return 0.
    EXPECT_EQ(manager->timeLineScrollView(), nullptr);
}

} // namespace
