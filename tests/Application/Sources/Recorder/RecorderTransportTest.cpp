// The recorder's ticks and transport against a scripted studio: what play, rewind, record
// (pre-roll and punch-in) and the loop ask of the studio, the engine and the drum machine,
// and what the switches show.

#include "RecorderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using RecorderTest::RecorderScreen;

// Each test scripts the studio's position, tracks and loop, works the recorder through taps or its
// hit methods, and checks the studio's state, the logged calls and the switches. The fixture
// empties the studio's and engine's logs once the screen is shown, so they hold what the test
// itself caused. Positions are samples at 44,100 a second, and a beat at 120 BPM is 22,050 of
// them. Ticks and delayed steps run only when the host's clock is advanced. contains tells whether
// a call was logged, not when, so a test about order indexes the log instead.
bool contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(RecorderTicks, TheDisplayFollowsTheTransportOnlyWhileShownAndTheSaveTickSavesOnlyChanges)
{
    RecorderScreen r(false);
    ASSERT_NE(r.recorder->timeLabel, nullptr);
    r.studio.playing = true;
    // 61 seconds in samples, shown as one minute and one second.
    r.studio.position = 44100 * 61;
    r.host.advance(1.0 / 15 + 0.001);
    EXPECT_EQ(r.recorder->timeLabel->text(), "00:01:01");

    r.recorder->recorderVisible(false);
    r.studio.position = 44100 * 125;
    // Position and level both change while hidden, so a display tick still running would show in
    // the label or the meter.
    r.studio.tracks[0].level = 0.5f;
    r.host.advance(1.0);
    EXPECT_EQ(r.recorder->timeLabel->text(), "00:01:01");
    EXPECT_EQ(r.recorder->mpAnalogMeters[0]->value(), 0.0f);
    // Hidden, nothing wakes the main thread before the next save tick.
    const auto due = r.host.clock().loop().earliestDue();
    ASSERT_TRUE(due.has_value());
    // A running display tick would be due within a fifteenth of a second, so a wait of over a
    // second means only slower work is left.
    EXPECT_GT(*due - r.host.clock().now(), 1.0);
    r.recorder->recorderVisible(true);
    r.host.advance(1.0 / 15 + 0.001);
    EXPECT_EQ(r.recorder->timeLabel->text(), "00:02:05");
    r.recorder->recorderVisible(false);

    // The save tick runs shown or hidden, and saves only a changed project.
    r.studio.calls.clear();
    // Five seconds are long enough for a save tick to pass. The first wait finds the project
    // unchanged and must log no save.
    r.host.advance(5.0);
    EXPECT_TRUE(r.studio.callsStarting("DocumentSave").empty());
    r.studio.touched = true;
    r.host.advance(5.0);
    EXPECT_EQ(r.studio.callsStarting("DocumentSave").size(), 1u);
    r.studio.touched = true;
    // The suspend path saves at once, with no clock advance. The log was not cleared, so the count
    // goes from one to two.
    r.recorder->forceSaveOnSuspend();
    EXPECT_EQ(r.studio.callsStarting("DocumentSave").size(), 2u);
}

TEST(RecorderTransport, PlayStoresTheRewindPointAndStartsTheStudioTheDrumsAndThePlaybackTrigger)
{
    RecorderScreen r(true);
    // A start other than zero tells the stored rewind point apart from a plain return to zero.
    r.studio.position = 5000;
    r.tap(*r.recorder->playButton);
    EXPECT_TRUE(r.studio.playing);
    EXPECT_TRUE(contains(r.engine.calls, "drumsPlayFromExternal"));
    EXPECT_TRUE(r.engine.transportTrigger(IRecorderEngine::kPlaybackTrigger));
    EXPECT_EQ(r.recorder->playButton->value(), 1.0f);
    // The rewind point is where playback started.
    r.studio.position = 90000;
    r.recorder->hitRewind();
    EXPECT_EQ(r.studio.position, 5000);

    r.tap(*r.recorder->playButton);
    EXPECT_FALSE(r.studio.playing);
    EXPECT_FALSE(r.engine.transportTrigger(IRecorderEngine::kPlaybackTrigger));
    EXPECT_TRUE(contains(r.engine.calls, "drumsStopFromExternal"));
    // The pre-roll is looked at a moment after the stop, once the delayed work has had time to
    // run.
    r.host.advance(0.11);
    EXPECT_EQ(r.studio.callsStarting("ArmRecordPreroll").back(), "ArmRecordPreroll 0");
}

// One rewind: playback starts at playStart, which becomes the rewind point, the position then
// jumps to positionAtRewind, and expected is where the rewind lands. All are in samples.
struct RewindCase {
    const char* name;
    int64_t playStart, positionAtRewind;
    bool loop;
    int64_t expected;
};

TEST(RecorderTransport, RewindGoesToThePlayStartThenToZeroOrToTheLoopStart)
{
    // A quarter second is 11,025 samples. Exactly that far past the start goes to zero, one sample
    // more returns to the start. With the loop on, its start at 30,000 wins although playback is
    // 80,000 samples past its own start.
    const RewindCase cases[] = {
        {"long after the start", 10000, 10000 + 11026, false, 10000},
        {"within a quarter second", 10000, 10000 + 11025, false, 0},
        {"with the loop on", 10000, 90000, true, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case keeps a stored rewind point from reaching the next one.
        RecorderScreen r(false);
        r.studio.loopActive = c.loop;
        r.studio.loopStart = 30000;
        r.studio.position = c.playStart;
        r.recorder->hitPlay();
        r.studio.position = c.positionAtRewind;
        r.recorder->hitRewind();
        EXPECT_EQ(r.studio.position, c.expected);
        EXPECT_EQ(r.recorder->rewindButton->value(), 1.0f);
        // The rewind switch lights for a moment and goes out by itself.
        r.host.advance(0.5);
        EXPECT_EQ(r.recorder->rewindButton->value(), 0.0f);
    }
    // A second rewind goes on to zero.
    RecorderScreen r(false);
    r.studio.position = 10000;
    r.recorder->hitPlay();
    r.studio.position = 60000;
    r.recorder->hitRewind();
    // The first rewind left the position at 10,000, on the rewind point itself. That is within the
    // quarter second, so this one goes to zero.
    r.recorder->hitRewind();
    EXPECT_EQ(r.studio.position, 0);
}

TEST(RecorderTransport, RewindWhileRecordingStopsTheTakeAndPlaysOnFromTheRewindPoint)
{
    RecorderScreen r(false);
    r.studio.tracks[1].armed = true;
    r.studio.position = 20000;
    r.recorder->hitPlay();
    // Recording joins playback already running, so the rewind point stays at 20,000, where play
    // was hit.
    r.recorder->hitRec();
    ASSERT_TRUE(r.studio.recording);
    r.studio.position = 200000;
    r.recorder->hitRewind();
    EXPECT_FALSE(r.studio.recording);
    EXPECT_TRUE(r.studio.playing);
    EXPECT_EQ(r.studio.position, 20000);
    EXPECT_EQ(r.recorder->recordButton->value(), 0.0f);
}

TEST(RecorderTransport, RecordNeedsAnArmedTrackAndStartsFromStopWithAPreRollOfEightBeats)
{
    {
        RecorderScreen r(false);
        r.recorder->hitRec();
        EXPECT_FALSE(r.studio.recording);
        EXPECT_FALSE(r.studio.playing);
        EXPECT_TRUE(r.studio.callsStarting("Transport").empty());
    }
    // With the metronome off, the count-in has to switch it on for the pre-roll; with it already
    // on, no such call may be made.
    for (const int metronome : {0, 1}) {
        SCOPED_TRACE(metronome);
        RecorderScreen r(false);
        r.engine.switches.preRoll = true;
        r.engine.metronomeStatus = metronome;
        r.studio.tracks[2].armed = true;
        // Lies between the beats at 22,050 and 44,100, so the start drops to 22,050. The count-in
        // is 8 × 22,050 = 176,400 samples.
        r.studio.position = 30000;
        r.recorder->hitRec();
        EXPECT_TRUE(r.studio.recording);
        EXPECT_TRUE(r.studio.playing);
        // Down to the beat at 120 BPM, then 8 beats of count-in.
        EXPECT_TRUE(contains(r.studio.calls, "SetPosition 22050"));
        EXPECT_EQ(r.studio.preroll, 176400);
        EXPECT_EQ(contains(r.engine.calls, "setMetronomeActiveDuringPreroll"), metronome == 0);
        EXPECT_TRUE(r.engine.transportTrigger(IRecorderEngine::kRecordTrigger));
        // A recording from stop keeps the latency the transport holds.
        EXPECT_TRUE(r.studio.callsStarting("SetRecordLatencySamples").empty());
    }
}

TEST(RecorderTransport, APunchInHandsTheRecordingLatencyToTheTransportFirstAndAPunchOutStopsOnlyTheTake)
{
    RecorderScreen r(true);
    r.studio.tracks[0].armed = true;
    r.engine.recordingLatency = 812;
    r.recorder->hitPlay();
    // Drops what play logged, so the first entry is the first thing the punch-in asks for.
    r.studio.calls.clear();
    r.recorder->hitRec();
    ASSERT_GE(r.studio.calls.size(), 2u);
    // The latency has to arrive before the take starts, so both entries are checked by their place
    // in the log.
    EXPECT_EQ(r.studio.calls[0], "SetRecordLatencySamples 812");
    EXPECT_EQ(r.studio.calls[1], "TransportRecordStart");
    r.recorder->hitRec();
    EXPECT_FALSE(r.studio.recording);
    EXPECT_TRUE(r.studio.playing);
}

TEST(RecorderTransport, AnEditedFrozenTrackRefreezesInsteadOfPlayingOrRecording)
{
    RecorderScreen r(false);
    // With a track armed, a refused recording can only be due to the edited frozen track.
    r.studio.tracks[0].armed = true;
    r.studio.tracks[3] = {.fx = true, .edited = true, .data = true};
    // The switch is turned on first, as a tap would leave it, so reading 0 afterwards shows that
    // the recorder turned it back.
    r.recorder->playButton->setValue(1);
    r.recorder->hitPlay();
    EXPECT_FALSE(r.studio.playing);
    EXPECT_EQ(r.recorder->playButton->value(), 0.0f);
    r.recorder->recordButton->setValue(1);
    r.recorder->hitRec();
    EXPECT_FALSE(r.studio.recording);
    EXPECT_EQ(r.recorder->recordButton->value(), 0.0f);
    // One refreeze for the play attempt and one for the record attempt.
    EXPECT_EQ(r.studio.callsStarting("FreezeEditedTracks").size(), 2u);
    EXPECT_TRUE(r.studio.callsStarting("TransportPlay").empty());
}

TEST(RecorderLoop, LoopPointsOnBeatsAnInPointOnTheOutPointIsIgnoredAndLoopAndRecordExcludeEachOther)
{
    RecorderScreen r(false);
    r.studio.position = 50000; // beat 2 at 120 BPM starts at 44,100
    r.recorder->hitLoopOut();
    EXPECT_EQ(r.recorder->loopEnd(), 44100);
    const int before = r.recorder->loopStart();
    // The position is still 50,000, which rounds down to 44,100, the out point just set. The loop
    // would be empty, so the in point stays.
    r.recorder->hitLoopIn();
    EXPECT_EQ(r.recorder->loopStart(), before) << "the in point on the out point";
    // Had the in point been 44,100 already, the check above would prove nothing.
    EXPECT_NE(before, 44100);
    r.studio.position = 23000;
    r.recorder->hitLoopIn();
    EXPECT_EQ(r.recorder->loopStart(), 22050);
    EXPECT_EQ(r.studio.loopStart, 22050);
    EXPECT_EQ(r.studio.loopEnd, 44100);

    r.tap(*r.recorder->mpLoopButton);
    EXPECT_TRUE(r.studio.loopActive);
    // Turning the loop on moves the position from 23,000 to the loop's start.
    EXPECT_EQ(r.studio.position, 22050);
    EXPECT_FALSE(r.recorder->recordButton->isEnabled());
    EXPECT_EQ(r.recorder->recordButton->alpha(), 0.5f);

    // The loop must go off first, since the record button takes no taps while it is on.
    r.tap(*r.recorder->mpLoopButton);
    EXPECT_TRUE(r.recorder->recordButton->isEnabled());
    r.studio.tracks[0].armed = true;
    r.tap(*r.recorder->recordButton);
    ASSERT_TRUE(r.studio.recording);
    // The loop button is cast to the plain button type so that the three pointers can share one
    // list.
    for (const auto& control : {std::static_pointer_cast<UXButton>(r.recorder->mpLoopButton),
                                r.recorder->mpLoopInButton, r.recorder->mpLoopOutButton}) {
        EXPECT_FALSE(control->isEnabled());
        EXPECT_EQ(control->alpha(), 0.5f);
    }
}

} // namespace
