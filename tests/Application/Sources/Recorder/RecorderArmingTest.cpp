// Arming a track: one armed track at a time, never disarmed from the screen, no change
// while the transport runs; the track it leaves is frozen through its own rig when it holds
// audio, and a failed freeze gives everything back.

#include "RecorderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using RecorderTest::RecorderScreen;

// Picks the control a player would press: the tablet keeps its arm controls in tracksPre, the
// phone in the channel strips. Both lookups use at(), so a track outside the list throws instead
// of reading past it.
std::shared_ptr<UXButton> armControl(RecorderScreen& r, int track, bool tablet)
{
    const auto index = static_cast<std::size_t>(track);
    if (tablet)
        return r.recorder->tracksPre.at(index)->recArm;
    return r.recorder->tracksChannelStrips.at(index)->recArmButton;
}

// One press and its outcome. In armed, -1 means that no track is armed beforehand; pressed and
// armedAfter are zero-based track indices.
struct ArmCase {
    const char* name;
    bool tablet, playing, recording;
    int armed, pressed;
    int armedAfter;
    // What the pressed control shows after the press, and the armed track's tablet value.
    float pressedShows;
};

TEST(RecorderArming, WhatAPressOnAnArmControlArmsAndShows)
{
    // In the second row track 2 is armed and the transport plays; pressing track 5 leaves 2 armed,
    // and control 5 falls back to 0. Tablet controls tell two lit states apart: 2 for an armed
    // track, 1 for the armed track while recording.
    const ArmCase cases[] = {
        {"phone: the armed track stays armed", false, false, false, 2, 2, 2, 1},
        {"phone: refused while playing", false, true, false, 2, 5, 2, 0},
        {"phone: refused while recording, the armed switch stays lit", false, true, true, 2, 2, 2, 1},
        {"phone: none armed, the track arms at once", false, false, false, -1, 3, 3, 1},
        {"tablet: refused while playing", true, true, false, 2, 5, 2, 0},
        {"tablet: an armed track shows 2", true, false, false, -1, 3, 3, 2},
        {"tablet: the armed track while recording shows 1", true, true, true, 6, 6, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderScreen r(c.tablet);
        if (!c.tablet)
            r.showPhoneMixer();
        // The -1 of a row without an armed track must not reach the cast, where it would become a
        // huge index.
        if (c.armed >= 0)
            r.studio.tracks[static_cast<std::size_t>(c.armed)].armed = true;
        r.studio.playing = c.playing;
        r.studio.recording = c.recording;
        // The studio's fields were set directly, so the recorder has to refresh its controls
        // before the press can start from the right state.
        r.recorder->updateButtons();
        const auto control = armControl(r, c.pressed, c.tablet);
        ASSERT_NE(control, nullptr);
        r.tap(*control);
        EXPECT_EQ(r.studio.GetArmedTrack(), c.armedAfter);
        EXPECT_EQ(control->value(), c.pressedShows);
        // No row gives a track any audio, so none of these presses has a reason to freeze.
        EXPECT_TRUE(r.studio.callsStarting("StartFreeze").empty());
    }
}

// With no audio on track 0 there is nothing to render: its rig is saved, and track 3 is armed and
// its rig loaded within the same call, with no need to advance the clock.
TEST(RecorderArming, AnEmptyArmedTrackHandsOverAtOnceAndTheNewTracksRigLoads)
{
    RecorderScreen r(false);
    r.studio.tracks[0].armed = true;
    r.recorder->trackRecArmHit(armControl(r, 3, false).get());
    EXPECT_EQ(r.studio.GetArmedTrack(), 3);
    EXPECT_EQ(r.studio.callsStarting("SavePresetXmlForTrack"), (std::vector<std::string>{"SavePresetXmlForTrack 0"}));
    EXPECT_EQ(r.studio.callsStarting("LoadPresetXmlForTrack"), (std::vector<std::string>{"LoadPresetXmlForTrack 3"}));
    EXPECT_TRUE(r.studio.callsStarting("StartFreeze").empty());
    EXPECT_EQ(r.screen.calls, (std::vector<std::string>{"presetRecalled"}));
}

// The handover has two halves. The press masks the interface and starts the render of track 1;
// only the done report arms track 5. Each half is checked by itself.
TEST(RecorderArming, ATrackWithAudioIsFrozenThroughItsRigBeforeTheNewTrackArms)
{
    RecorderScreen r(true);
    // The old track's fx starts out false, so finding it true during the render shows that the
    // freeze switched it on, and finding it false afterwards shows that the earlier value was
    // restored.
    r.studio.tracks[1] = {.armed = true, .fx = false, .data = true};
    // Track 5 begins with fx on and must still have it once armed, which accounts for the expected
    // "SetFx 5 1".
    r.studio.tracks[5].fx = true;
    r.recorder->trackRecArmHit(armControl(r, 5, true).get());
    EXPECT_EQ(r.screen.calls, (std::vector<std::string>{"disableGuiForBounce 1"}));
    EXPECT_EQ(r.studio.callsStarting("StartFreeze"), (std::vector<std::string>{"StartFreeze 1"}));
    EXPECT_TRUE(r.studio.tracks[1].fx) << "rendered through its rig";
    EXPECT_EQ(r.studio.Delegate(), &r.recorder->multiTraxEvents());
    EXPECT_EQ(r.studio.GetArmedTrack(), 1) << "the new track waits for the render";

    // The render ends on the bounce thread; the report reaches the screen on the main loop.
    r.studio.calls.clear();
    // This call only queues the report. The screen handles it when the clock advances, so track 5
    // cannot be armed before the next line.
    r.studio.Delegate()->OnBounceTracksDone();
    r.host.advance(0.001);
    EXPECT_EQ(r.studio.GetArmedTrack(), 5);
    EXPECT_FALSE(r.studio.tracks[1].fx) << "its fx flag comes back";
    EXPECT_TRUE(r.studio.tracks[5].fx);
    // The old track is finished and its fx put back before the new one is unfrozen and armed;
    // bounce mode ends and real time returns last.
    const std::vector<std::string> expected = {"FinishFreeze 1",    "SetFx 1 0",       "Unfreeze 5",
                                               "SetArm 5 1",        "SetFx 5 1",       "LoadPresetXmlForTrack 5",
                                               "SetBounceMode 0 0", "ReturnToRealtime"};
    // Calls that are not in the list may come in between and are skipped, but the listed ones keep
    // their order and repeats. A second "SetArm 5 1" would therefore fail the comparison.
    std::vector<std::string> seen;
    for (const auto& call : r.studio.calls)
        if (std::find(expected.begin(), expected.end(), call) != expected.end())
            seen.push_back(call);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(r.screen.calls.back(), "presetRecalled");
    EXPECT_NE(std::find(r.screen.calls.begin(), r.screen.calls.end(), "disableGuiForBounce 0"), r.screen.calls.end());
    EXPECT_EQ(r.recorder->tracksPre[5]->recArm->value(), 2.0f);
}

// Both ways of failing must end alike: track 2 armed, its fx off, its rig loaded again, the
// interface unlocked and one alert shown.
TEST(RecorderArming, AFailedFreezeKeepsTheOldTrackArmedWithItsRigLiveAndGivesTheInterfaceBack)
{
    for (const bool failsToStart : {false, true}) {
        SCOPED_TRACE(failsToStart ? "the render cannot start" : "the render reports an error");
        RecorderScreen r(false);
        r.studio.tracks[2] = {.armed = true, .data = true};
        // A false answer makes the failure happen inside the press itself, with no report from a
        // bounce thread.
        r.studio.startFreezeAnswer = !failsToStart;
        r.recorder->trackRecArmHit(armControl(r, 6, false).get());
        if (!failsToStart) {
            // Clearing here means that the calls expected below must come from the error report.
            // When the start fails, they belong to the press and have to be kept.
            r.studio.calls.clear();
            r.studio.Delegate()->OnBounceTracksError();
            r.host.advance(0.001);
        }
        EXPECT_EQ(r.studio.GetArmedTrack(), 2);
        EXPECT_FALSE(r.studio.tracks[2].fx);
        for (const char* call : {"SetBounceMode 0 0", "ReturnToRealtime", "LoadPresetXmlForTrack 2"})
            EXPECT_NE(std::find(r.studio.calls.begin(), r.studio.calls.end(), call), r.studio.calls.end()) << call;
        EXPECT_TRUE(r.studio.callsStarting("FinishFreeze").empty());
        // The interface is locked before the studio is asked to render, so a refused start also
        // has to unlock it.
        EXPECT_EQ(r.screen.calls.front(), "disableGuiForBounce 1");
        EXPECT_NE(std::find(r.screen.calls.begin(), r.screen.calls.end(), "disableGuiForBounce 0"),
                  r.screen.calls.end());
        ASSERT_EQ(r.alertsShown().size(), 1u);
        EXPECT_EQ(r.alertsShown()[0].message, "Track freeze failed.");
        EXPECT_EQ(r.recorder->tracksChannelStrips[2]->recArmButton->value(), 1.0f);
        // A late report of the same run changes nothing more.
        r.studio.calls.clear();
        // The run is already over, so a done report must not complete the abandoned handover and
        // arm track 6.
        r.recorder->multiTraxBounceDone();
        EXPECT_TRUE(r.studio.calls.empty());
    }
}

// Valid indices are 0 to 7; -1 and 8 are the nearest values outside. The handlers take the track
// from the control's tag, so a loose switch with a tag is enough to try them.
TEST(RecorderArming, TrackIndicesOutsideTheEightTracksChangeNothing)
{
    RecorderScreen r(false);
    r.studio.tracks[0].armed = true;
    for (const int tag : {-1, 8, 99}) {
        auto control = std::make_shared<UXSwitch>();
        control->setTag(tag);
        r.recorder->trackRecArmHit(control.get());
        r.recorder->trackMuteHit(control.get());
        r.recorder->trackVolumeHit(control.get());
    }
    EXPECT_EQ(r.studio.GetArmedTrack(), 0);
    // Track 0 was armed by setting its field, which records no call, so a single SetArm here would
    // come from a handler.
    EXPECT_TRUE(r.studio.callsStarting("SetArm").empty());
}

} // namespace
