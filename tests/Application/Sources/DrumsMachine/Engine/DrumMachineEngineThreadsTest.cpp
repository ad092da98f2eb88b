// The drum engine shared by a render thread and the main thread: songs swapped, parts
// cleared and auditions started and stopped while the render thread plays. Run under
// AddressSanitizer and ThreadSanitizer, this proves the hand-over frees nothing the render
// thread still reads.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "DrumTestFiles.h"
#include "Support/TempFolder.h"

namespace {

TEST(DrumEngineThreads, SwapsClearsAndAuditionsWhileTheRenderThreadPlays)
{
    TestSupport::TempFolder folder;
    const std::string a = (folder / "a.wav").string(), b = (folder / "b.wav").string();
    ASSERT_TRUE(DrumTest::WriteMarked(a, 60000));
    ASSERT_TRUE(DrumTest::WriteMarked(b, 20000, 30000));
    DrumMachineEngine engine;

    constexpr int kBlocks = 10000, kFrames = 256;
    constexpr int kRounds = 300; // rebuilds the render thread plays through, at least
    std::atomic<bool> done{false};
    std::atomic<int> rounds{0}, loud{0}, broken{0};
    std::thread render([&] {
        DrumTest::Block block(kFrames), preview(kFrames);
        for (int n = 0; n < kBlocks || rounds.load() < kRounds; ++n) {
            std::fill(block.left.begin(), block.left.end(), 0.0f);
            std::fill(preview.left.begin(), preview.left.end(), 0.0f);
            const int position = (n * kFrames) % 120000;
            engine.Process(block.channels, kFrames, position);
            engine.ProcessPreview(preview.left.data(), preview.right.data(), kFrames);
            for (int i = 0; i < kFrames; ++i) {
                const float x = block.left[static_cast<size_t>(i)], p = preview.left[static_cast<size_t>(i)];
                // At most two parts overlap, each below 0.77.
                if (!std::isfinite(x) || std::fabs(x) > 1.6f || !std::isfinite(p) || std::fabs(p) > 0.8f)
                    broken.fetch_add(1, std::memory_order_relaxed);
                if (x != 0.0f)
                    loud.fetch_add(1, std::memory_order_relaxed);
            }
            (void)engine.TransportPlayingReference();
        }
        done.store(true);
    });

    for (int round = 0; !done.load(); ++round) {
        engine.BatchBegin();
        const int shift = (round % 4) * 5000;
        engine.BatchAdd(a, shift, round % 3 == 0 ? 0 : 1000, 60000, 1);
        engine.BatchAdd(b, 60000 + shift, 0, 20000, 2);
        if (round % 2)
            engine.BatchAdd(b, 50000, 5000, 10000, 0);
        engine.BatchEnd();
        if (round % 5 == 0)
            engine.PartsClearAll();
        if (round % 3 == 0)
            engine.PlayPreview(round % 2 ? a : b);
        else if (round % 7 == 0)
            engine.PlayPreview("");
        engine.SetTransportPosition(round * 97);
        rounds.store(round + 1);
        (void)engine.GetTotalFramesDuration();
        if (round % 11 == 0) {
            engine.SetBounceMode(true);
            engine.SetBounceMode(false);
        }
    }
    render.join();
    EXPECT_EQ(broken.load(), 0);
    EXPECT_GT(loud.load(), 0);
}

} // namespace
