// Rebuilding the song while it plays, and auditioning one groove: a groove that stays in the
// song goes on from the stream it has loaded, so the sound runs on unbroken across the swap.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "DrumTestFiles.h"
#include "Support/AllocationCounter.h"
#include "Support/TempFolder.h"

namespace {

using DrumTest::Block;
using DrumTest::Edge;
using DrumTest::Mark;

constexpr int kLong = 200000; // far more than the blocks a new stream loads at once

class DrumEngineSwap : public ::testing::Test {
protected:
    void SetUp() override
    {
        groove = (folder / "groove.wav").string();
        ASSERT_TRUE(DrumTest::WriteMarked(groove, kLong));
    }

    // Plays blocks from position until the block at position holds the file (the feeder has
    // caught up with the play head); false after 5 s.
    bool PlayUntilLoaded(int& position, int fileFrame)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            Block block(256);
            engine.Process(block.channels, 256, position);
            if (block.left[0] == Mark(fileFrame + position))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    TestSupport::TempFolder folder;
    std::string groove;
    DrumMachineEngine engine;
};

TEST_F(DrumEngineSwap, ARebuildKeepingAGrooveInPlaceKeepsItsStreamAndItsSound)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, kLong, 1);
    engine.BatchEnd();
    int position = 100000; // block 6 of the stream: loaded only by the feeder
    ASSERT_TRUE(PlayUntilLoaded(position, 0));

    // The same groove at the same place, and a second groove after it.
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, kLong, 1);
    engine.BatchAdd(groove, kLong, 0, kLong, 2);
    engine.BatchEnd();
    // A fresh stream would read silence here until the feeder loaded block 6.
    Block after(256);
    engine.Process(after.channels, 256, position + 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(after.left[static_cast<size_t>(i)], Mark(position + 256 + i)) << i;
}

TEST_F(DrumEngineSwap, ARebuildMovingAGrooveKeepsItsStreamAndMovesItsHotPosition)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, kLong, 1);
    engine.BatchEnd();
    int position = 100000;
    ASSERT_TRUE(PlayUntilLoaded(position, 0));

    // Moved later by 30,000 frames and started 30,000 frames into the file: under the play
    // head the same file frames play on, from the kept stream.
    engine.BatchBegin();
    engine.BatchAdd(groove, 30000, 30000, kLong - 30000, 1);
    engine.BatchEnd();
    Block after(256);
    engine.Process(after.channels, 256, position + 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(after.left[static_cast<size_t>(i)], Mark(position + 256 + i)) << i;

    // The part's first block is pinned now: a jump back to its start plays at once.
    bool served = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!served && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Block jump(256);
        engine.Process(jump.channels, 256, 30000 + 20);
        served = jump.left[0] == Mark(30000 + 20);
    }
    EXPECT_TRUE(served);
}

TEST_F(DrumEngineSwap, ClearingThePartsSilencesTheSongAndKeepsItsSamples)
{
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, kLong, 1);
    engine.BatchEnd();
    engine.PartsClearAll();
    EXPECT_EQ(engine.GetTotalFramesDuration(), 0);
    EXPECT_EQ(engine.TransportPlayingReference(), 0u);
    Block block(256);
    engine.Process(block.channels, 256, 1000);
    EXPECT_EQ(block.left, std::vector<float>(256, 0.0f));

    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, kLong, 1);
    engine.BatchEnd();
    engine.Process(block.channels, 256, 1000);
    EXPECT_EQ(block.left[0], Mark(1000));
}

TEST(DrumEnginePreview, AGrooveSoundsAfterTheLeadInAndLoopsSeamlessly)
{
    TestSupport::TempFolder folder;
    const std::string groove = (folder / "preview.wav").string();
    ASSERT_TRUE(DrumTest::WriteMarked(groove, 10000));
    DrumMachineEngine engine;
    engine.PlayPreview(groove);

    constexpr int kBlocks = 45; // 23,040 frames: the groove comes round twice
    std::vector<float> heard;
    Block block(512);
    for (int b = 0; b < kBlocks; ++b) {
        std::fill(block.left.begin(), block.left.end(), 0.0f);
        TestSupport::AllocationCounter count;
        engine.ProcessPreview(block.left.data(), block.right.data(), 512);
        ASSERT_EQ(count.Allocations(), 0u);
        heard.insert(heard.end(), block.left.begin(), block.left.end());
    }
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ(heard[i], 0.0f) << "the first four blocks are silent, " << i;
    for (size_t i = 2048; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], Mark(static_cast<int>(i - 2048) % 10000)) << i;

    // Another groove replaces the audition; none stops it.
    engine.PlayPreview("");
    Block stopped(512);
    engine.ProcessPreview(stopped.left.data(), stopped.right.data(), 512);
    EXPECT_EQ(stopped.left, std::vector<float>(512, 0.0f));
}

TEST(DrumEnginePreview, ARebuildOfTheSongStopsTheAudition)
{
    TestSupport::TempFolder folder;
    const std::string groove = (folder / "preview.wav").string();
    ASSERT_TRUE(DrumTest::WriteMarked(groove, 10000));
    DrumMachineEngine engine;
    engine.PlayPreview(groove);
    engine.BatchBegin();
    engine.BatchAdd(groove, 0, 0, 10000, 1);
    engine.BatchEnd();
    Block block(4096);
    engine.ProcessPreview(block.left.data(), block.right.data(), 4096);
    EXPECT_EQ(block.left, std::vector<float>(4096, 0.0f));
}

} // namespace
