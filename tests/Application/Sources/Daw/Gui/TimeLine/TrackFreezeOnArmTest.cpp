/*
 * Drives the handover that happens when one track is armed while another already is, using fakes
 * that log their calls as strings so order can be compared as well as effect. The tests start it
 * from track 1 to track 5, then play the recorder's part by calling the studio's current delegate
 * and moving the host clock on. With no audio on track 1 the handover finishes inside the start
 * call; otherwise it waits for the render to end or fail.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TrackFreezeOnArm.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class RecordingScreen final : public TrackFreezeScreen {
public:
    void freezeStarted() override { calls.emplace_back("freezeStarted"); }
    void freezeEnded() override { calls.emplace_back("freezeEnded"); }
    std::vector<std::string> calls;
};

class TrackFreeze : public ::testing::Test {
protected:
    TrackFreeze()
    {
        // The freeze is given only the screen and the main controller, so it reaches the studio
        // and the alerts through the engine.
        engine.alertsTarget = &alerts;
        engine.recorderStudio = &studio;
        // Track 1 armed with audio and its fx off; track 5 to be armed, fx on.
        studio.tracks[1] = {.armed = true, .fx = false, .edited = true, .data = true};
        studio.tracks[5].fx = true;
    }
    // The calls of the studio among those named, in the order made.
    std::vector<std::string> Seen(const std::vector<std::string>& names) const
    {
        // Matches whole strings, arguments included: "SetArm 5 1" does not match "SetArm 5 0".
        // Repeated calls are kept, so a call made twice fails a comparison that expects it once.
        std::vector<std::string> seen;
        for (const auto& call : studio.calls)
            if (std::find(names.begin(), names.end(), call) != names.end())
                seen.push_back(call);
        return seen;
    }

    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    RecorderTest::FakeRecorderStudio studio;
    TestSupport::UI::FakeMainViewController main;
    RecordingScreen screen;
    // Declared last so it is destroyed first: its destructor can still call the main controller
    // and the studio.
    std::unique_ptr<TrackFreezeOnArm> freeze = std::make_unique<TrackFreezeOnArm>(screen, &main);
};

TEST_F(TrackFreeze, AnEmptyArmedTrackHandsOverAtOnce)
{
    studio.tracks[1].data = false;
    freeze->start(1, 5);
    // Compares the entire log, so a stray render or fx call would fail here too.
    EXPECT_EQ(studio.calls,
              (std::vector<std::string>{"SavePresetXmlForTrack 1", "SetArm 5 1", "LoadPresetXmlForTrack 5"}));
    EXPECT_EQ(studio.GetArmedTrack(), 5);
    EXPECT_EQ(main.studioCalls, (std::vector<std::string>{"presetRecalled"}));
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_FALSE(freeze->isFreezing());
}

TEST_F(TrackFreeze, ATrackWithAudioRendersThroughItsRigBeforeTheOtherIsArmed)
{
    freeze->start(1, 5);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"freezeStarted"}));
    EXPECT_EQ(main.studioCalls, (std::vector<std::string>{"disableGuiForBounce 1"}));
    EXPECT_EQ(studio.callsStarting("StartFreeze"), (std::vector<std::string>{"StartFreeze 1"}));
    EXPECT_TRUE(studio.tracks[1].fx) << "rendered through its rig";
    EXPECT_EQ(studio.GetArmedTrack(), 1) << "the new track waits for the render";
    ASSERT_NE(studio.Delegate(), nullptr);
    // A second arm while it renders starts nothing.
    freeze->start(1, 6);
    EXPECT_EQ(studio.callsStarting("StartFreeze").size(), 1u);

    // Drops the calls made by the start, leaving only what the end of the render causes.
    studio.calls.clear();
    studio.Delegate()->OnBounceTracksDone();
    host.advance(0.001);
    // Track 1 is finished and its fx put back to off before track 5 is unfrozen and armed; leaving
    // bounce mode and returning to realtime come last.
    EXPECT_EQ(studio.calls,
              (std::vector<std::string>{"FinishFreeze 1", "SetFx 1 0", "Unfreeze 5", "SetArm 5 1", "SetFx 5 1",
                                        "LoadPresetXmlForTrack 5", "SetBounceMode 0 0", "ReturnToRealtime"}));
    EXPECT_EQ(main.studioCalls,
              (std::vector<std::string>{"disableGuiForBounce 1", "disableGuiForBounce 0", "presetRecalled"}));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"freezeStarted", "freezeEnded"}));
    EXPECT_FALSE(freeze->isFreezing());
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(TrackFreeze, AFailedRenderInstallsNothingAndKeepsTheEdits)
{
    // Both passes share one fixture, so track 1 is set up afresh, while the screen, alert and main
    // logs keep growing and are checked by their last entry.
    for (const bool failsToStart : {false, true}) {
        SCOPED_TRACE(failsToStart ? "the render cannot start" : "the render reports an error");
        studio.tracks[1] = {.armed = true, .fx = false, .edited = true, .data = true};
        studio.startFreezeAnswer = !failsToStart;
        freeze->start(1, 5);
        // A render that cannot start is dealt with inside the start call, so no callback or clock
        // step is needed.
        if (!failsToStart) {
            studio.calls.clear();
            studio.Delegate()->OnBounceTracksError();
            host.advance(0.001);
        }
        EXPECT_TRUE(studio.callsStarting("FinishFreeze").empty()) << "the old freeze file is not installed";
        EXPECT_TRUE(studio.tracks[1].edited);
        // In the pass that cannot start, the log still holds the start's own calls, hence the
        // filter instead of a full comparison.
        EXPECT_EQ(
            Seen({"AbandonFreeze 1", "ReturnToRealtime", "SetArm 5 1", "LoadPresetXmlForTrack 5"}),
            (std::vector<std::string>{"AbandonFreeze 1", "ReturnToRealtime", "SetArm 5 1", "LoadPresetXmlForTrack 5"}));
        EXPECT_FALSE(studio.tracks[1].fx);
        EXPECT_EQ(main.studioCalls.back(), "presetRecalled");
        EXPECT_EQ(screen.calls.back(), "freezeEnded");
        ASSERT_FALSE(sink.Shown().empty());
        EXPECT_EQ(sink.Shown().back().message, TrackFreezeOnArm::kFreezeFailed);
        // A late report of the same run changes nothing.
        studio.calls.clear();
        // Called on the freeze itself, so the check does not depend on which delegate the studio
        // now holds.
        freeze->multiTraxBounceDone();
        EXPECT_TRUE(studio.calls.empty());
    }
}

TEST_F(TrackFreeze, GoingAwayHandsTheBounceListenerBackToTheRecorder)
{
    freeze->start(1, 5);
    ASSERT_NE(studio.Delegate(), nullptr);
    // Destroyed in mid-render, while the studio still points at its listener; without the reset
    // that pointer would dangle.
    freeze.reset();
    EXPECT_EQ(studio.Delegate(), nullptr);
    EXPECT_EQ(main.studioCalls.back(), "recorderResetMultiTraxEvents");

    // The recorder's own listener is left alone.
    MultiTraxEvents recorders(nullptr);
    auto second = std::make_unique<TrackFreezeOnArm>(screen, &main);
    // The second freeze never started, so the delegate set here is not its own and its destructor
    // must not clear it.
    studio.SetDelegate(&recorders);
    main.studioCalls.clear();
    second.reset();
    EXPECT_EQ(studio.Delegate(), &recorders);
    EXPECT_TRUE(main.studioCalls.empty());
}

} // namespace
