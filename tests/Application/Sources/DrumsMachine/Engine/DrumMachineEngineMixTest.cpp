// How the drum engine mixes its parts into a block: sample-exact starts, the 10-frame edges,
// blocks split above 1,024 frames, the playing reference, bounce reads and the offline render.

#include <gtest/gtest.h>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "DrumTestFiles.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "Support/AllocationCounter.h"
#include "Support/TempFolder.h"

namespace {

using DrumTest::Block;
using DrumTest::Edge;
using DrumTest::Mark;

// Compares the engine's output frame by frame with values worked out from two marked files, so a
// start one frame off, a wrong fade or a wrong file offset shows as a mismatch. Tests list parts
// between BatchBegin and BatchEnd as file, song start, file offset, length and reference, then mix
// blocks at chosen song positions, move the transport or render to a file. The right channel
// carries the left one negated. Process adds to what a block holds, so separate readings need
// fresh blocks.
class DrumEngineMix : public ::testing::Test {
protected:
    void SetUp() override
    {
        groove = (folder / "groove.wav").string();
        other = (folder / "other.wav").string();
        ASSERT_TRUE(DrumTest::WriteMarked(groove, 44100));
        // Marks here count from 20,000, so file frame n holds mark 20,000 + n and the same frame
        // of the two files reads differently.
        ASSERT_TRUE(DrumTest::WriteMarked(other, 30000, 20000));
    }

    TestSupport::TempFolder folder;
    std::string groove, other;
    DrumMachineEngine engine;
};

TEST_F(DrumEngineMix, APartStartsOnItsFrameAndFadesInOverTenFrames)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 1000, 0, 44100, 1);
    engine.BatchEnd();

    Block block(256, 0.25f); // what the caller left there stays under the mix
    engine.Process(block.channels, 256, 990);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(block.left[static_cast<size_t>(i)], 0.25f) << i;
    // The gain rises by a tenth a frame: nothing of the part at k = 0, half at k = 5, the full
    // mark from k = 10.
    for (int k = 0; k <= 10; ++k) {
        EXPECT_FLOAT_EQ(block.left[static_cast<size_t>(10 + k)], 0.25f + Mark(k) * 0.1f * static_cast<float>(k)) << k;
        EXPECT_FLOAT_EQ(block.right[static_cast<size_t>(10 + k)], 0.25f - Mark(k) * 0.1f * static_cast<float>(k)) << k;
    }
    for (int k = 11; k < 246; ++k)
        EXPECT_FLOAT_EQ(block.left[static_cast<size_t>(10 + k)], 0.25f + Mark(k)) << k;
    EXPECT_EQ(engine.TransportPosition(), 990);
    // The block begins ten frames before the part, so the reference comes from what the block
    // played, not from its first frame.
    EXPECT_EQ(engine.TransportPlayingReference(), 1u);
}

TEST_F(DrumEngineMix, ABlockAcrossTwoPartsHoldsTheTailOfOneAndTheHeadOfTheNext)
{
    // The second part plays the other file from its frame 500 (marks 20,500 on).
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 2000, 1000, 1);
    engine.BatchAdd(other, 1000, 500, 1000, 2);
    engine.BatchEnd();

    Block block(40);
    engine.Process(block.channels, 40, 980);
    for (int i = 0; i < 20; ++i) {
        // Index 0 is song frame 980, so k runs from 980 to 999 and reads file frames 2,980 to
        // 2,999.
        const int k = 980 + i;
        EXPECT_FLOAT_EQ(block.left[static_cast<size_t>(i)], Mark(2000 + k) * Edge(k, 1000)) << i;
    }
    EXPECT_FLOAT_EQ(block.left[19], Mark(2999) * 0.1f); // the last frame of a part keeps a tenth
    for (int k = 0; k < 20; ++k)
        EXPECT_FLOAT_EQ(block.left[static_cast<size_t>(20 + k)], Mark(20500 + k) * Edge(k, 1000)) << k;
    EXPECT_EQ(engine.TransportPlayingReference(), 2u); // the last part in the list that played
}

TEST_F(DrumEngineMix, LengthsAreCutToTheFileAndAnEmptySongLastsNothing)
{
    EXPECT_EQ(engine.GetTotalFramesDuration(), 0);
    engine.BatchBegin();
    engine.BatchAdd(groove, 100, 0, 20000, 1);
    // Uncut, this part would reach song frame 25,000 and set the duration; cut, it ends at 10,000,
    // and the first part's end, 100 + 20,000, decides.
    engine.BatchAdd(other, 5000, 25000, 20000, 2);                        // 5,000 frames left after the offset
    engine.BatchAdd((folder / "missing.wav").string(), 9990, 0, 1000, 3); // opens empty: length 0, silent
    engine.BatchEnd();
    EXPECT_EQ(engine.GetTotalFramesDuration(), 20100);

    // The cut part fades out on the file's own last frames and then adds nothing.
    Block block(64);
    // At i = 0 the first part is at its frame 9,880 and the second at 4,980, file frame 29,980,
    // which holds mark 49,980. The missing file's part would begin at i = 10.
    engine.Process(block.channels, 64, 9980);
    for (int i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(block.left[static_cast<size_t>(i)],
                        Mark(9880 + i) + Mark(20000 + 29980 + i) * Edge(4980 + i, 5000))
            << i;
    for (int i = 20; i < 64; ++i)
        EXPECT_FLOAT_EQ(block.left[static_cast<size_t>(i)], Mark(9880 + i)) << i;
}

TEST_F(DrumEngineMix, ALargeBlockEqualsItsPiecesOfAThousandAndTwentyFourFrames)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 300, 0, 1700, 1);
    engine.BatchAdd(other, 2000, 100, 1500, 2);
    engine.BatchAdd(groove, 3500, 5000, 4000, 3);
    engine.BatchEnd();

    Block whole(4096);
    {
        TestSupport::AllocationCounter count;
        engine.Process(whole.channels, 4096, 200);
        EXPECT_EQ(count.Allocations(), 0u);
    }
    // Read now, since the piecewise calls below overwrite both values.
    const uint32_t wholeReference = engine.TransportPlayingReference();
    const int wholePosition = engine.TransportPosition();
    Block pieces(4096);
    for (int p = 0; p < 4; ++p) {
        float* channels[2] = {pieces.left.data() + 1024 * p, pieces.right.data() + 1024 * p};
        engine.Process(channels, 1024, 200 + 1024 * p);
    }
    EXPECT_EQ(whole.left, pieces.left);
    EXPECT_EQ(whole.right, pieces.right);
    EXPECT_EQ(wholeReference, engine.TransportPlayingReference());
    // Both runs end on the start of the last piece, 200 + 3 × 1,024 = 3,272.
    EXPECT_EQ(wholePosition, engine.TransportPosition());
}

TEST_F(DrumEngineMix, TheTransportPositionNamesTheSlotUnderIt)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, 1000, 1);
    // It overlaps frames 0 to 499 of slot 1 and comes later in the list, yet the reference there
    // must stay 1.
    engine.BatchAdd(groove, 0, 0, 500, 0); // a cymbal names no slot
    engine.BatchAdd(other, 1000, 0, 1000, 2);
    engine.BatchEnd();
    const struct {
        int frame;
        uint32_t reference;
    } cases[] = {{0, 1}, {999, 1}, {1000, 2}, {1999, 2}, {2000, 0}, {-5, 0}};
    // Ends are exclusive: 999 is slot 1 and 1,000 slot 2. Outside the song the reference is 0,
    // while the position is kept as given, even -5. No Process runs here, so setting the position
    // alone updates the reference.
    for (const auto& c : cases) {
        engine.SetTransportPosition(c.frame);
        EXPECT_EQ(engine.TransportPlayingReference(), c.reference) << c.frame;
        EXPECT_EQ(engine.TransportPosition(), c.frame);
    }
}

TEST_F(DrumEngineMix, BounceModeReadsTheFileWhereNoStreamHasLoaded)
{
    // Frame 40,000 of the file lies beyond the blocks a new stream loads at once.
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, 44100, 1);
    engine.BatchEnd();
    Block streamed(128);
    engine.Process(streamed.channels, 128, 40000);
    EXPECT_EQ(streamed.left, std::vector<float>(128, 0.0f)) << "the feeder had not loaded it yet";

    engine.SetBounceMode(true);
    Block direct(128);
    engine.Process(direct.channels, 128, 40000);
    // These frames lie clear of the part's ten-frame edges, so the marks are expected at full
    // level.
    for (int i = 0; i < 128; ++i)
        EXPECT_FLOAT_EQ(direct.left[static_cast<size_t>(i)], Mark(40000 + i)) << i;
    engine.SetBounceMode(false);
}

TEST_F(DrumEngineMix, RenderOnFileWritesWholeBlocksOfTheSongFromFrameZero)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 500, 1000, 1000, 1);
    engine.BatchEnd();
    const std::string out = (folder / "render.wav").string();
    ASSERT_TRUE(engine.RenderOnFile(out));

    LAF::AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(out.c_str()));
    // The song ends at frame 1,500, which takes two blocks of 1,024; the frames after it are
    // silence.
    ASSERT_EQ(reader.DurationFrames(), 2048u);
    Block back(2048);
    reader.SetMaxFrames(2048);
    ASSERT_TRUE(reader.Read(back.channels, 0, 2048, false));
    const float lsb = 1.0f / 32767.0f; // the file is 16-bit
    for (int i = 0; i < 2048; ++i) {
        const int k = i - 500;
        const float expected = k >= 0 && k < 1000 ? Mark(1000 + k) * Edge(k, 1000) : 0.0f;
        ASSERT_NEAR(back.left[static_cast<size_t>(i)], expected, lsb) << i;
        ASSERT_NEAR(back.right[static_cast<size_t>(i)], -expected, lsb) << i;
    }
    EXPECT_FALSE(engine.RenderOnFile((folder / "no-such-folder" / "render.wav").string()));
}

} // namespace
