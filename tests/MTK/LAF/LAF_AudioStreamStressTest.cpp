// Random seeks from one thread, reads from a render thread and loads on the feeder thread,
// all at once: every sample read must be silence or exactly the file's sample at that
// frame. Built a second time under ThreadSanitizer by scripts/test.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "MTK/LAF/LAF_AudioStream.h"
#include "RampReader.h"

namespace {

using LAFTest::RampReader;

TEST(LAFStreamStress, RandomSeeksWhileTheRenderThreadReadsStayConsistent)
{
    constexpr unsigned long kFrames = 400000;
    constexpr unsigned long kBlockRead = 128;
    RampReader reader(kFrames);
    LAF::SharedStreamFeeder feeder;
    LAF::AudioStream stream;
    stream.Bind(&reader, nullptr, 4096, 3, 1);
    feeder.Add(&stream);

    std::atomic<unsigned long> seekTo{0};
    std::atomic<bool> stop{false};
    std::atomic<long> badSamples{0}, servedBlocks{0}, reads{0};

    std::thread render([&] {
        unsigned long pos = 0, lastSeek = 0;
        std::vector<float> l(kBlockRead), r(kBlockRead);
        while (!stop.load(std::memory_order_relaxed)) {
            const unsigned long target = seekTo.load(std::memory_order_relaxed);
            if (target != lastSeek) {
                lastSeek = target;
                pos = target;
            }
            if (pos + kBlockRead > kFrames)
                pos = 0;
            float* channels[2] = {l.data(), r.data()};
            stream.Read(channels, pos, kBlockRead, false);
            bool whole = true;
            for (unsigned long i = 0; i < kBlockRead; ++i) {
                const bool silent = l[i] == 0.0f && r[i] == 0.0f;
                const bool exact = l[i] == RampReader::Left(pos + i) && r[i] == RampReader::Right(pos + i);
                if (!silent && !exact)
                    badSamples.fetch_add(1, std::memory_order_relaxed);
                whole = whole && exact;
            }
            if (whole)
                servedBlocks.fetch_add(1, std::memory_order_relaxed);
            reads.fetch_add(1, std::memory_order_relaxed);
            pos += kBlockRead;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });

    std::mt19937 random(1234);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        seekTo.store(random() % (kFrames - kBlockRead), std::memory_order_relaxed);
        if (random() % 4 == 0)
            stream.SetHotPosition(random() % kFrames, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop = true;
    render.join();
    feeder.Remove(&stream);

    EXPECT_EQ(badSamples.load(), 0);
    EXPECT_GT(reads.load(), 1000);
    EXPECT_GT(servedBlocks.load(), 100); // real samples flowed (how often depends on the machine's load)
}

} // namespace
