/*
 * Drives an audio stream step by step over a ramp of known samples and checks which blocks it
 * holds. A Read notes what is wanted and gives silence for a block not yet loaded; a FeedLoad then
 * does the loading, so the order of these calls decides each result. The first stream test leaves
 * the loading to a real feeder, while the other stream tests call FeedLoad themselves and stay on
 * one thread. The last test covers the thread condition by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "MTK/LAF/LAF_AudioStream.h"
#include "RampReader.h"
#include "Support/AllocationCounter.h"

namespace {

using LAFTest::RampReader;

constexpr int kBlock = 1024;

// Stereo target for Read. Samples start at 7, so Silent passes only when Read has written the
// zeros. The channel pointers are declared after the vectors they point into because members are
// initialised in order of declaration.
struct Block {
    std::vector<float> left, right;
    float* channels[2];
    explicit Block(unsigned long frames) : left(frames, 7.0f), right(frames, 7.0f), channels{left.data(), right.data()}
    {
    }
};

// True when the block holds the file's frames from position on.
bool HoldsFile(const Block& b, unsigned long position)
{
    // Exact comparison works because the ramp is exact in float for the frame numbers used here,
    // at most 40 * 1024 = 40960.
    for (size_t i = 0; i < b.left.size(); ++i)
        if (b.left[i] != RampReader::Left(position + i) || b.right[i] != RampReader::Right(position + i))
            return false;
    return true;
}

bool Silent(const Block& b)
{
    for (size_t i = 0; i < b.left.size(); ++i)
        if (b.left[i] != 0.0f || b.right[i] != 0.0f)
            return false;
    return true;
}

TEST(LAFStream, FirstReadIsSilentAndWakesTheFeederWhichThenServesIt)
{
    RampReader reader(20 * kBlock);
    LAF::SharedStreamFeeder feeder;
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 3, 0);
    Block b(256);
    // True says that the range lies in the file, not that it was loaded: the samples still come
    // back silent.
    EXPECT_TRUE(stream.Read(b.channels, 100, 256, false));
    EXPECT_TRUE(Silent(b));
    // Handed to the feeder only now: a feeder thread that ran first could have served the
    // block before the first read, and the read would not be silent.
    feeder.Add(&stream);
    bool served = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls, since the loading happens in the feeder; the deadline turns a feeder that does not
    // wake into a failure instead of a hang.
    while (!served && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Block again(256);
        stream.Read(again.channels, 100, 256, false);
        served = HoldsFile(again, 100);
    }
    EXPECT_TRUE(served);
}

TEST(LAFStream, ReadPastTheEndIsFalseSilentAndAsksForNothing)
{
    RampReader reader(4 * kBlock);
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 3, 0);
    Block first(128);
    stream.Read(first.channels, 0, 128, false);
    stream.FeedLoad();
    Block past(128);
    // Asks for frames 4032 to 4159 of a file of 4096. The 64 frames that do exist are not
    // delivered either: the whole block is silent.
    EXPECT_FALSE(stream.Read(past.channels, 4 * kBlock - 64, 128, false));
    EXPECT_TRUE(Silent(past));
    const int reads = reader.reads.load();
    EXPECT_FALSE(stream.FeedLoad());
    EXPECT_EQ(reader.reads.load(), reads);
}

TEST(LAFStream, ReadSpanningTwoResidentBlocksCopiesFromBothWithoutAllocating)
{
    RampReader reader(8 * kBlock);
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 3, 0);
    Block b(512);
    stream.Read(b.channels, 0, 16, false);
    ASSERT_TRUE(stream.FeedLoad()); // blocks 0 and 1
    // Counting starts after the vectors and the loads, so only Read is measured.
    TestSupport::AllocationCounter count;
    // Frames 824 to 1335: 200 come from block 0 and 312 from block 1.
    EXPECT_TRUE(stream.Read(b.channels, kBlock - 200, 512, false));
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_TRUE(HoldsFile(b, kBlock - 200));
}

TEST(LAFStream, AfterAJumpToAHotPositionTheFirstReadIsServedAtOnce)
{
    RampReader reader(40 * kBlock);
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 3, 1);
    stream.SetHotPosition(300, 0); // the loop start
    Block b(256);
    // Thirty blocks pass through three buffers, so block 0 would be long gone if the hot position
    // did not keep it resident.
    for (unsigned long pos = 0; pos < 30 * kBlock; pos += 256) { // play far ahead
        stream.Read(b.channels, pos, 256, false);
        stream.FeedLoad();
    }
    EXPECT_TRUE(stream.Read(b.channels, 300, 256, false)); // jump back, no feeder pass
    EXPECT_TRUE(HoldsFile(b, 300));
}

TEST(LAFStream, WithEveryBufferLoadedTheBlockFarthestBehindIsEvicted)
{
    RampReader reader(40 * kBlock);
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 3, 0);
    Block b(64);
    stream.Read(b.channels, 0, 64, false);
    stream.FeedLoad(); // 0 and 1
    stream.Read(b.channels, 2 * kBlock, 64, false);
    stream.FeedLoad(); // 2 into the free buffer, then 3 replaces 0 (two behind) not 1
    // No FeedLoad runs from here on, so these three reads see the same loaded blocks: 1, 2 and 3.
    EXPECT_TRUE(stream.Read(b.channels, 0, 64, false));
    EXPECT_TRUE(Silent(b));
    EXPECT_TRUE(stream.Read(b.channels, kBlock, 64, false));
    EXPECT_TRUE(HoldsFile(b, kBlock));
    EXPECT_TRUE(stream.Read(b.channels, 3 * kBlock, 64, false));
    EXPECT_TRUE(HoldsFile(b, 3 * kBlock));
}

TEST(LAFStream, PlayingInReverseLoadsThePreviousBlock)
{
    RampReader reader(40 * kBlock);
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 3, 0);
    Block b(64);
    // Frame 10248 lies in block 10. Reading in reverse makes block 9 the next one to load, and
    // block 11 is left out.
    stream.Read(b.channels, 10 * kBlock + 8, 64, true);
    stream.FeedLoad();
    EXPECT_TRUE(stream.Read(b.channels, 9 * kBlock + 8, 64, true));
    // Even in reverse the samples arrive in file order, counting up from the position.
    EXPECT_TRUE(HoldsFile(b, 9 * kBlock + 8));
    EXPECT_TRUE(stream.Read(b.channels, 11 * kBlock + 8, 64, true));
    EXPECT_TRUE(Silent(b));
}

TEST(LAFStream, FailedReadLeavesTheBlockUnloadedAndAHotBlockAtTheEndIsZeroFilled)
{
    // 5220 frames: blocks 0 to 4 are full and block 5 holds only 100.
    RampReader reader(5 * kBlock + 100);
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, kBlock, 2, 1);
    // A plain bool without locking: set it only while no feeder is using the reader.
    reader.failReads = true;
    Block b(64);
    stream.Read(b.channels, 0, 64, false);
    EXPECT_FALSE(stream.FeedLoad());
    EXPECT_TRUE(stream.Read(b.channels, 0, 64, false));
    EXPECT_TRUE(Silent(b)); // never marked loaded

    reader.failReads = false;
    stream.SetHotPosition(5 * kBlock, 0); // the last, partial block
    stream.FeedLoad();
    Block tail(100);
    // Ends exactly at frame 5220, so the range is still inside the file and Read returns true.
    EXPECT_TRUE(stream.Read(tail.channels, 5 * kBlock, 100, false));
    EXPECT_TRUE(HoldsFile(tail, 5 * kBlock));
}

TEST(LAFThreadCondition, ASignalBeforeTheWaitLetsItReturnAndSignalsCountOnce)
{
    LAF::ThreadCondition condition;
    condition.Wait(); // signalled at creation
    condition.Signal();
    condition.Signal();
    // Uses up both signals, which leaves the waiter below nothing to return on.
    condition.Wait();
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        condition.Wait();
        woke = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(woke.load()); // the two signals counted as one
    // Has to come before the join, which would otherwise block for ever on the waiting thread.
    condition.Signal();
    waiter.join();
    EXPECT_TRUE(woke.load());
}

} // namespace
