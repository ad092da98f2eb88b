// The play head as the engine drives it: one block after another, each rendered at the
// position the transport had before it. Each case runs a script and compares what the
// listeners and the take recorder saw, in order, with the block start positions.

#include "DAW/Transport.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using Vorn::DAW::TakeRecorder;
using Vorn::DAW::Transport;
using Vorn::DAW::TransportListener;

namespace {

// Listener and take recorder share one log, so their relative order is checked too: a take opens
// as "REC+ startRecording", the recorder being called before the listeners are told. The transport
// is given pointers to this object, so a Rig has to stay where it was built.
struct Rig : TransportListener, TakeRecorder {
    Rig()
    {
        transport.setRecorder(this);
        transport.addListener(this);
    }

    void handleTransportMessage(const juce::String& message) override { Note(message.toStdString()); }
    void startRecording() override { Note("REC+"); }
    void stopRecording() override { Note("REC-"); }

    void Note(const std::string& text) { log += (log.empty() ? "" : " ") + text; }

    // Runs blocks, noting the position each starts at as "@n".
    void Blocks(int count, int frames)
    {
        for (int i = 0; i < count; ++i) {
            // Noted before the block runs, so whatever a block sends stands after its own "@n": in
            // "@1024 loopEnd" the jump belongs to the block that started at 1,024.
            Note("@" + std::to_string(transport.getPositionInFrames()));
            transport.processVariableBlock(scratch, frames, midi);
        }
    }

    Transport transport;
    // One sample is enough although scripts ask for up to 512 frames: the frame count is passed
    // separately, and this works only while the transport leaves the audio alone.
    juce::AudioBuffer<float> scratch{1, 1};
    juce::MidiBuffer midi;
    std::string log;
};

struct Case {
    const char* name;
    std::function<void(Rig&)> script;
    const char* expected;
};

// Each script clears the log once the scene is set, so only the part it is about shows.
const Case kCases[] = {
    {"locators round down to four frames from 1 up",
     [](Rig& r) {
         // 1003 drops to 1000 and 1 to 0, while -5 and 0 stay as they are.
         r.transport.setLeftLocator(1003);
         r.transport.setRightLocator(-5);
         r.Note(std::to_string(r.transport.getLeftLocator()) + "," + std::to_string(r.transport.getRightLocator()));
         r.transport.setLeftLocator(1);
         r.transport.setRightLocator(0);
         r.Note(std::to_string(r.transport.getLeftLocator()) + "," + std::to_string(r.transport.getRightLocator()));
     },
     "leftLocator rightLocator 1000,-5 leftLocator rightLocator 0,0"},
    {"pre-roll of 1,001 frames runs 1,004 before the play head moves",
     [](Rig& r) {
         // 1,001 is rounded up to a multiple of four. The first block counts 512 and leaves the
         // head at 0; the second brings the count to 1,024, and the 20 frames beyond 1,004 move
         // the head, so the third starts at 20.
         r.transport.armPreRoll(1001);
         r.transport.play();
         r.log.clear();
         r.Blocks(1, 512);
         r.Note("pre" + std::to_string(r.transport.getPreRollingSample()));
         r.Blocks(2, 512);
         r.Note(r.transport.isPreRolling() ? "rolling" : "done");
     },
     "@0 pre512 @0 @20 done"},
    {"loop 0 to 1,024 jumps while advancing the block that starts at 1,024",
     [](Rig& r) {
         r.transport.setRightLocator(1024);
         r.transport.setLooping(true);
         r.transport.setLeftLocator(0);
         r.transport.setPositionInFrames(256);
         r.transport.play();
         r.log.clear();
         r.transport.setPositionInFrames(0);
         // Reaching 1,024 at the end of the fourth block is not yet a jump. The fifth starts
         // there, sends loopEnd and positionAbsolute and leaves the head at 0 without carrying
         // over its own 256 frames.
         r.Blocks(6, 256);
     },
     "positionAbsolute @0 position @256 @512 @768 @1024 loopEnd positionAbsolute @0 position"},
    {"a negative right locator never loops",
     [](Rig& r) {
         r.transport.setRightLocator(-4);
         r.transport.setLooping(true);
         r.transport.setPositionInFrames(-8);
         r.transport.play();
         r.log.clear();
         r.Blocks(3, 4);
     },
     "@-8 @-4 @0 position"},
    {"punch: the take starts in the block holding the right locator and ends at the left",
     [](Rig& r) {
         r.transport.setPunchEnabled(true);
         r.transport.setRightLocator(1000); // punch in
         r.transport.setLeftLocator(1500);  // punch out
         r.transport.enableRecording(true);
         r.log.clear();
         r.transport.play();
         // The start reads 1,000 right after play, before the take runs. The block covering 768 to
         // 1,023 holds 1,000 and the one covering 1,280 to 1,535 holds 1,500, so those two log
         // REC+ and REC-.
         r.Note("start" + std::to_string(r.transport.getRecordStartSample()));
         r.Blocks(6, 256);
     },
     "play start1000 @0 @256 @512 @768 REC+ startRecording @1024 @1280 REC- stopRecording"},
    {"punch: stop after the punch-out sends only stop",
     [](Rig& r) {
         r.transport.setPunchEnabled(true);
         r.transport.setRightLocator(256);
         r.transport.setLeftLocator(512);
         r.transport.enableRecording(true);
         r.transport.play();
         // These start at 0, 256 and 512, so both punch points are passed and the take has ended
         // before the log is cleared.
         r.Blocks(3, 256);
         r.log.clear();
         r.transport.stop();
     },
     "stop"},
    {"punch: playing from the punch-in point starts one take, stop ends it",
     [](Rig& r) {
         r.transport.setPunchEnabled(true);
         r.transport.setRightLocator(0);
         r.transport.setLeftLocator(4096);
         r.transport.enableRecording(true);
         r.log.clear();
         // At exactly the punch-in point play does not open the take itself; REC+ follows "@0",
         // from the first block. The second stop below finds the transport stopped and logs
         // nothing.
         r.transport.play();
         r.Blocks(1, 256);
         r.transport.stop();
         r.transport.stop();
     },
     "play @0 REC+ startRecording REC- stopRecording stop"},
    {"punch: playing inside the range starts at once, past the punch-out records nothing",
     [](Rig& r) {
         r.transport.setPunchEnabled(true);
         r.transport.setRightLocator(1000);
         r.transport.setLeftLocator(4096);
         r.transport.enableRecording(true);
         // 2,000 lies between the punch points, so play itself opens the take before any block,
         // and the start is the play position rather than the locator.
         r.transport.setPositionInFrames(2000);
         r.log.clear();
         r.transport.play();
         r.Note("start" + std::to_string(r.transport.getRecordStartSample()));
         r.transport.stop();
         // Recording is still armed, but 5,000 is beyond the punch-out at 4,096, so neither play
         // nor the block opens a take.
         r.transport.setPositionInFrames(5000);
         r.transport.play();
         r.Blocks(1, 256);
         r.transport.stop();
     },
     "play REC+ startRecording start2000 REC- stopRecording stop positionAbsolute play @5000 stop"},
    {"recording armed while playing, without punch, starts at once with latency taken off",
     [](Rig& r) {
         r.transport.setRecordLatencySamples(100);
         r.transport.setPositionInFrames(4000);
         r.transport.play();
         r.log.clear();
         // 4,000 less 100 of latency gives the start of 3,900. Disarming ends the take but not
         // playback, so the play call after it has nothing to report.
         r.transport.enableRecording(true);
         r.Note("start" + std::to_string(r.transport.getRecordStartSample()));
         r.transport.enableRecording(false);
         r.transport.play();
     },
     "REC+ startRecording start3900 REC- stopRecording"},
    {"3,600 s at 44,100 Hz wraps at 158,760,000 frames",
     [](Rig& r) {
         r.transport.setPositionInFrames(158760000 - 1024);
         r.transport.play();
         r.log.clear();
         // The second block reaches the end exactly and wraps at once, so the third starts at 0.
         // The loop differs: it jumps one block after its locator is reached.
         r.Blocks(3, 512);
     },
     "@158758976 @158759488 positionAbsolute @0 position"},
    {"a project of no length wraps every block",
     [](Rig& r) {
         r.transport.setProjectLength(0);
         r.transport.setPositionInFrames(12);
         r.transport.play();
         r.log.clear();
         r.Blocks(2, 128);
     },
     "@12 positionAbsolute @0 position positionAbsolute"},
    {"nothing moves while stopped", [](Rig& r) { r.Blocks(2, 128); }, "@0 @0"},
    {"22,050 frames per beat at 120 BPM, 44,100 at 60",
     [](Rig& r) {
         r.transport.setPositionInFrames(44100);
         r.log.clear();
         r.Note(std::to_string(r.transport.getPositionInBeats()));
         r.transport.setTempo(60.0f);
         r.Note(std::to_string(r.transport.getPositionInBeats()));
     },
     "2.000000 timeSignature 1.000000"},
    {"a tempo of 0, below 0 or not a number changes nothing",
     [](Rig& r) {
         r.transport.setPositionInFrames(22050);
         r.log.clear();
         r.transport.setTempo(0.0f);
         r.transport.setTempo(-120.0f);
         r.transport.setTempo(std::numeric_limits<float>::quiet_NaN());
         // A sample rate of 0 is not taken over either: 22,050 frames still read as one beat, as
         // they do at 120 BPM and 44,100 Hz.
         r.transport.prepareToPlay(0.0, 512);
         r.Note(std::to_string(r.transport.getTempo()) + " " + std::to_string(r.transport.getPositionInBeats()));
     },
     "timeSignature 120.000000 1.000000"},
};

class TransportCases : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(TransportCases, ScriptSeesTheExpectedEvents)
{
    Rig rig;
    GetParam().script(rig);
    EXPECT_EQ(rig.log, GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so the index stands in for the
// sentence in name. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Transport, TransportCases, ::testing::ValuesIn(kCases),
                         [](const auto& generated) { return "case" + std::to_string(generated.index); });

TEST(Transport, ListenersAreToldFromTheLastAndMayLeaveWhileTold)
{
    struct Named : TransportListener {
        Named(std::string n, std::string& l) : name(std::move(n)), log(l) {}
        void handleTransportMessage(const juce::String& m) override
        {
            log += name + ":" + m.toStdString() + " ";
            if (leaveOnMessage)
                transport->removeListener(this);
        }
        std::string name;
        std::string& log;
        bool leaveOnMessage = false;
        Transport* transport = nullptr;
    };
    Transport transport;
    std::string log;
    Named a("a", log), b("b", log), c("c", log);
    // b is added twice and null once below, yet b is logged once per message, so neither gains an
    // entry.
    for (auto* l : {&a, &b, &c, &b})
        transport.addListener(l);
    transport.addListener(nullptr);
    c.leaveOnMessage = true;
    c.transport = &transport;

    transport.play();
    transport.stop();
    // Going from last to first, c can remove itself during its own call without anyone being
    // skipped: b and a still hear play, and c is gone by stop.
    EXPECT_EQ(log, "c:play b:play a:play b:stop a:stop ");
}

TEST(Transport, PlayHeadReportsTempoPositionAndState)
{
    Transport transport;
    transport.prepareToPlay(44100.0, 256);
    transport.setTempo(90.0f);
    transport.setPositionInFrames(88200);
    transport.enableRecording(true);
    transport.play();

    const auto position = transport.getPosition();
    ASSERT_TRUE(position.hasValue());
    EXPECT_EQ(*position->getBpm(), 90.0);
    EXPECT_EQ(*position->getTimeInSamples(), 88200);
    EXPECT_DOUBLE_EQ(*position->getPpqPosition(), 3.0); // 2 s at 1.5 beats a second
    EXPECT_EQ(*position->getEditOriginTime(), 0.0);
    EXPECT_EQ(*position->getPpqPositionOfLastBarStart(), 0.0);
    // The time signature carries the project length in beats over the stored value.
    EXPECT_EQ(position->getTimeSignature()->numerator, 5400);
    EXPECT_EQ(position->getTimeSignature()->denominator, 10);
    EXPECT_TRUE(position->getIsPlaying());
    EXPECT_TRUE(position->getIsRecording());
    // 3,600 s at 44,100 Hz. At 1.5 beats a second that is 5,400 beats, the figure expected of the
    // numerator and getNumBarsFloat alike.
    EXPECT_EQ(transport.getProjectLengthInSamples(), 158760000);
    EXPECT_FLOAT_EQ(transport.getNumBarsFloat(), 5400.0f);
}

TEST(Transport, BlocksAllocateNothingWhileLoopingAndPunching)
{
    Rig rig;
    rig.transport.setLooping(true);
    rig.transport.setPunchEnabled(true);
    rig.transport.setRightLocator(512);
    rig.transport.setLeftLocator(256);
    rig.transport.enableRecording(true);
    rig.transport.play();
    // The listener only counts, so that the transport's own messages are what is measured.
    struct Quiet : TransportListener {
        void handleTransportMessage(const juce::String&) override { ++heard; }
        int heard = 0;
    } quiet;
    // The rig's log grows as it is written, which would allocate and be counted against the
    // transport.
    rig.transport.removeListener(&rig);
    rig.transport.setRecorder(nullptr);
    rig.transport.addListener(&quiet);

    // Created after the set-up, so that adding a listener and similar work is not counted.
    TestSupport::AllocationCounter count;
    for (int i = 0; i < 16; ++i)
        rig.transport.processVariableBlock(rig.scratch, 128, rig.midi);
    EXPECT_EQ(count.Allocations(), 0u);
    // If each jump sends two messages as in the loop case, the blocks starting at 512 (the 5th,
    // 8th, 11th and 14th) give 8, so more than 8 needs another kind as well.
    EXPECT_GT(quiet.heard, 8) << "loop and punch messages were sent";
}
