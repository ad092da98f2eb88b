// The drum machine's arithmetic of beats and frames, its snaps, and the parts a slot hands
// the engine: measured in the engine's output, sample-exact.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DrumMachineFixture.h"

namespace {

using DrumTest::Block;
using DrumTest::Edge;
using DrumTest::Mark;

TEST(DrumMachineBeats, FramesPerBeatTruncatesAndNeverDividesByNothing)
{
    const struct {
        double bpm;
        int frames;
    } cases[] = {{120, 22050}, {100, 26460}, {130, 20353},
                 {0, 22050},   {-5, 22050},  {std::numeric_limits<double>::quiet_NaN(), 22050},
                 {1e12, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DrumMachineUtils::framesPerBeatForBpm(c.bpm), c.frames) << c.bpm;
    EXPECT_EQ(DrumMachineUtils::nearestBeatsWithFrames(88200, 120), 4);
    EXPECT_EQ(DrumMachineUtils::nearestBeatsWithFrames(88100, 120), 4);
    EXPECT_EQ(DrumMachineUtils::nearestBeatsWithFrames(33075, 120), 2); // 1.5 rounds away from zero
}

// A groove at another tempo lasts the whole beats the song gives it there, to the frame,
// even where the tempo ratio times its frames falls between frames.
TEST(DrumMachineBeats, AGroovesWholeBeatsBecomeWholeBeatsAtTheNewTempo)
{
    const struct {
        int64_t frames;
        double from, to;
        int64_t expected;
    } cases[] = {
        {2 * 31129, 85, 120, 2 * 22050}, // 62,258 × 85 / 120 is 44,099.4
        {4 * 22050, 120, 85, 4 * 31129}, // 88,200 × 120 / 85 is 124,517.6
        {2 * 22050, 120, 100, 2 * 26460},
        {4 * 22050 - 100, 120, 100, 105720}, // 100 frames short of its beats: 120 short at 100 BPM
        {4 * 22050, 120, 120, 4 * 22050},    // its own tempo
        {0, 120, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrumMachineUtils::framesAtBpm(c.frames, c.from, c.to), c.expected) << c.frames << " at " << c.to;
}

class DrumMachineSong : public ::testing::Test, public DrumTest::MachineFixture {};

TEST_F(DrumMachineSong, PositionsRoundToBeatsAndReadAsBeatAndBar)
{
    DrumMachine& m = *machine;
    EXPECT_EQ(m.framePositionRoundToBeat(33075), 44100);
    EXPECT_EQ(m.framePositionRoundToBeat(33074), 22050);
    const struct {
        int frame, beat, bar;
    } cases[] = {{0, 1, 1}, {5 * 22050, 2, 2}, {4 * 22050 - 1, 4, 1}, {17 * 22050 + 100, 2, 5}};
    for (const auto& c : cases) {
        m.drumMachineEngine()->SetTransportPosition(c.frame);
        const auto display = m.readDisplayBeat();
        EXPECT_EQ(display.beat, c.beat) << c.frame;
        EXPECT_EQ(display.bar, c.bar) << c.frame;
        EXPECT_FLOAT_EQ(display.seconds, static_cast<float>(c.frame) / 44100.0f);
        EXPECT_EQ(display.part, -1); // no song
    }
}

TEST_F(DrumMachineSong, SnapsTakeTheSmallestFreeIdentifierAndGoWithTheirLastSlot)
{
    const auto a = Groove("S", "Sub", "A.m4a", 120, 1), b = Groove("S", "Sub", "B.m4a", 120, 1),
               c = Groove("S", "Sub", "C.m4a", 120, 1), d = Groove("S", "Sub", "D.m4a", 120, 1);
    Install();
    DrumMachine& m = *machine;
    m.setSequenceActivationLock(true);
    for (const auto& groove : {a, b, c, d})
        m.sequenceAddFile(groove);
    m.sequenceAddFile(a); // the same groove again shares its snap
    EXPECT_EQ(m.snapsList().size(), 4u);
    EXPECT_EQ(m.sequenceList()[4].snap, m.sequenceList()[0].snap);

    m.sequenceRemoveIndex(2); // C's only slot: its snap goes with it
    ASSERT_EQ(m.snapsList().size(), 3u);
    EXPECT_EQ(m.snapsList()[2]->identifier(), 4);
    EXPECT_EQ(m.snapsFindOrAddFile(c)->identifier(), 3); // after 1, 2 and 4 comes 3
    m.sequenceRemoveIndex(4);                            // A still plays in slot 0: its snap stays
    EXPECT_TRUE(m.snapsFindOrAddFile(a) == m.sequenceList()[0].snap);
    EXPECT_EQ(m.sequenceList()[2].beatPosition, 2);
    m.setSequenceActivationLock(false);
}

TEST_F(DrumMachineSong, ASlotWithFillsAndCymbalPlaysFourPartsOnTheirBeats)
{
    constexpr int F = 22050;
    const auto groove = Groove("Rock", "RockA", "G.m4a", 120, 8, 0);
    const auto fillIn = Groove("Rock", "RockA", "FI.m4a", 120, 2, 20000);
    const auto fillOut = Groove("Rock", "RockA", "FO.m4a", 120, 1, 30000);
    Cymbal("Rock", "RockA", "Rock_RockA_Cymbal.m4a", 30000, 40000);
    const auto before = Groove("Rock", "RockA", "B.m4a", 120, 4, 10000);
    Install();
    DrumMachine& m = *machine;
    m.setSequenceActivationLock(true);
    m.sequenceAddFile(before);
    m.sequenceAddFile(groove);
    m.sequenceSetFillIn(1, fillIn);
    m.sequenceSetFillOut(1, fillOut);
    m.sequenceSetCymbal(true, 1);
    m.batchBuildEngineSequence();
    m.setSequenceActivationLock(true); // no render pass in this test

    const int P = 4; // the slot's first beat
    struct Part {
        int first, start, offset, length;
    };
    const Part parts[] = {
        {10000, 0, 0, 4 * F},           // the slot before
        {40000, P * F, 0, 30000},       // cymbal: its own length, from the slot's first beat
        {30000, (P + 7) * F, 0, F},     // fill-out over beats 7 to 8
        {20000, P * F, 0, 2 * F},       // fill-in over beats 0 to 2
        {0, (P + 2) * F, 2 * F, 5 * F}, // the groove over beats 2 to 7, from its third beat
    };
    auto expected = [&](int frame) {
        float left = 0.0f;
        for (const auto& p : parts)
            if (frame >= p.start && frame < p.start + p.length)
                left += Mark(p.first + p.offset + frame - p.start) * Edge(frame - p.start, p.length);
        return left;
    };
    EXPECT_EQ(m.drumMachineEngine()->GetTotalFramesDuration(), (P + 8) * F);
    m.drumMachineEngine()->SetBounceMode(true); // straight from the files
    for (const int at : {P * F - 20, (P + 2) * F - 20, (P + 7) * F - 20, (P + 8) * F - 20}) {
        Block block(64);
        m.drumMachineEngine()->Process(block.channels, 64, at);
        for (int i = 0; i < 64; ++i)
            ASSERT_FLOAT_EQ(block.left[static_cast<size_t>(i)], expected(at + i)) << "frame " << at + i;
    }
    m.drumMachineEngine()->SetTransportPosition((P + 7) * F + 5);
    EXPECT_EQ(m.readDisplayBeat().part, 1);
    EXPECT_EQ(m.frameFromSequence(1, false), P * F);
    EXPECT_EQ(m.frameFromSequence(1, true), (P + 8) * F);
    EXPECT_EQ(m.sequenceFromFrame((P + 8) * F, true), 1);
    EXPECT_EQ(m.sequenceFromFrame((P + 8) * F, false), 0); // past the end: none, read as 0
}

} // namespace
