/*
 * Checks that a block streamer hands out the right frames, or silence, for any position asked of
 * it. The source writes each frame's own number as its sample, so a copied block shows by itself
 * where it came from. A test calls Stream first, then Read, which moves the shared block_ to a
 * position and copies into it, and then judges block_ with Holds or Silent. Nothing runs in the
 * background: after a read has missed, the block arrives only through FeedAudio, so the order of
 * reads and feeds is what is tested.
 */
#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioStreamer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBlock = gpoAudioStreamer::kBlockFrames;

// A song whose every frame says where it is: frame f holds f + 1 (and -(f + 1) on the right).
class CountingSource : public gpoAudioSource {
public:
    explicit CountingSource(int32_t frames) : frames_(frames) {}
    int32_t GetFramesDuration() override { return frames_; }
    int CopyAudio(gpoAudioData& data) override
    {
        for (int i = 0; i < data.frames; ++i) {
            // The + 1 keeps frame 0 apart from silence. A float holds whole numbers exactly up to
            // 16,777,216, so songs must stay shorter than that for Holds to compare with ==. There
            // is no clamp to frames_, so silence past the end has to come from the streamer.
            const float v = static_cast<float>(data.position + static_cast<uint64_t>(i) + 1);
            data.data[0][i] = v;
            if (data.channels > 1)
                data.data[1][i] = -v;
        }
        return 1;
    }
    int GetChannels() override { return 2; }
    void SetLoopPoint(uint64_t, uint64_t) override {}
    void SetPosition(uint64_t) override {}

private:
    int32_t frames_;
};

class Streamer : public ::testing::Test {
protected:
    void Stream(int32_t frames)
    {
        source_ = std::make_unique<CountingSource>(frames);
        streamer_.SetSource(source_.get());
        block_.AllocateAndUse(4096, 2);
    }
    int Read(uint64_t position, int frames)
    {
        // frames must fit the 4096 allocated in Stream. Samples of the previous read stay in
        // block_ wherever the streamer writes nothing.
        block_.position = position;
        block_.frames = frames;
        return streamer_.CopyAudio(block_);
    }
    bool Holds(uint64_t position, int frames) const
    {
        for (int i = 0; i < frames; ++i)
            if (block_.data[0][i] != static_cast<float>(position + static_cast<uint64_t>(i) + 1) ||
                block_.data[1][i] != -block_.data[0][i])
                return false;
        return true;
    }
    bool Silent(int from, int to) const
    {
        for (int i = from; i < to; ++i)
            if (block_.data[0][i] != 0.0f || block_.data[1][i] != 0.0f)
                return false;
        return true;
    }
    // Streams like the player: a read per audio block, a feed every 0.1 s.
    void PlayThrough(uint64_t from, uint64_t to)
    {
        for (uint64_t at = from; at < to; at += 512) {
            Read(at, 512);
            // Eight reads of 512 are 4,096 frames, 0.093 s at 44.1 kHz. The feed follows the read,
            // so it acts on the position just read.
            if ((at / 512) % 8 == 0)
                streamer_.FeedAudio();
        }
    }

    // Declared before streamer_, so it is destroyed after the streamer that was given its raw
    // pointer.
    std::unique_ptr<CountingSource> source_;
    gpoAudioStreamer streamer_;
    gpoAudioBuffer block_;
};

TEST_F(Streamer, AnUnloadedBlockIsSilentUntilOneFeedLoadsIt)
{
    Stream(10 * kBlock);
    const uint64_t at = 3 * kBlock + 100;
    // The second miss shows that reading alone never loads the block.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Read(at, 256), 0);
        EXPECT_TRUE(Silent(0, 256));
    }
    EXPECT_EQ(streamer_.FeedAudio(), 1);
    EXPECT_EQ(Read(at, 256), 1);
    EXPECT_TRUE(Holds(at, 256));
}

TEST_F(Streamer, AReadAcrossABoundaryCopiesTheLoadedPartAndSilencesTheMissingOne)
{
    Stream(10 * kBlock);
    // Block 0 is there without a feed, since setting the source loads it. The read takes 100
    // frames from it and lacks 156 of block 1, yet returns 1.
    EXPECT_EQ(Read(kBlock - 100, 256), 1);
    EXPECT_TRUE(Holds(kBlock - 100, 100));
    EXPECT_TRUE(Silent(100, 256));
    EXPECT_EQ(streamer_.FeedAudio(), 1); // the missing block is the one wanted
    EXPECT_TRUE(streamer_.IsLoaded(1));
}

TEST_F(Streamer, AReadEndingOnABoundaryNamesTheFollowingBlock)
{
    Stream(10 * kBlock);
    EXPECT_EQ(Read(kBlock - 256, 256), 1);
    EXPECT_TRUE(Holds(kBlock - 256, 256));
    EXPECT_FALSE(streamer_.IsLoaded(1));
    EXPECT_EQ(streamer_.FeedAudio(), 1);
    EXPECT_TRUE(streamer_.IsLoaded(1));
}

TEST_F(Streamer, ASongOfWholeBlocksPlaysItsLastBlockToTheEnd)
{
    Stream(3 * kBlock);
    PlayThrough(0, 3 * kBlock - 512);
    EXPECT_EQ(Read(3 * kBlock - 512, 512), 1);
    EXPECT_TRUE(Holds(3 * kBlock - 512, 512));
    // Reading wraps to the start: the first block is wanted next and is there.
    EXPECT_TRUE(streamer_.IsLoaded(0));
}

TEST_F(Streamer, ReadsAtAndAcrossTheEnd)
{
    Stream(kBlock + 1000);
    streamer_.FeedAudio();
    ASSERT_TRUE(streamer_.IsLoaded(1));
    // A marker value that tells a block left alone from one filled with silence.
    block_.data[0][0] = 7.0f;
    EXPECT_EQ(Read(kBlock + 1000, 256), 0);
    EXPECT_EQ(block_.data[0][0], 7.0f); // untouched
    EXPECT_EQ(Read(kBlock + 900, 256), 1);
    EXPECT_TRUE(Holds(kBlock + 900, 100));
    EXPECT_TRUE(Silent(100, 256));
}

TEST_F(Streamer, TheLoopStartBlockStaysLoadedWhileTenOthersStream)
{
    Stream(20 * kBlock);
    // Frame 5 * kBlock + 10 lies in block 5, which is loaded here without a feed.
    streamer_.SetLoopPoint(5 * kBlock + 10, 16 * kBlock);
    EXPECT_TRUE(streamer_.IsLoaded(5));
    streamer_.SetPosition(6 * kBlock);
    PlayThrough(6 * kBlock, 16 * kBlock);
    EXPECT_TRUE(streamer_.IsLoaded(5));
    EXPECT_EQ(Read(5 * kBlock + 10, 512), 1);
    EXPECT_TRUE(Holds(5 * kBlock + 10, 512));
}

TEST_F(Streamer, StreamingAheadKeepsEveryReadWholeAtPlaybackSpeed)
{
    Stream(12 * kBlock + 77);
    int gaps = 0;
    for (uint64_t at = 0; at + 512 <= 12 * kBlock; at += 512) {
        // Feeding before the read, unlike PlayThrough, lets the next block load ahead of the first
        // read that needs it.
        if ((at / 512) % 8 == 0)
            streamer_.FeedAudio();
        if (Read(at, 512) != 1 || !Holds(at, 512))
            ++gaps;
    }
    EXPECT_EQ(gaps, 0);
}

} // namespace
