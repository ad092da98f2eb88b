#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Pipes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Vorn::Dorvek::FX::TWMO::TunerFine::kMaxOscPoints;
using Vorn::Dorvek::FX::TWMO::TunerFine::OutputAudioPipe;
using Vorn::Dorvek::FX::TWMO::TunerFine::OutputCentsPipe;

TEST(FineTunerPipes, AFullPipeDropsTheNewestAndReadsComeOutInOrder)
{
    OutputCentsPipe pipe;
    for (int i = 0; i < 300; ++i)
        pipe.Feed(static_cast<float>(i));
    OutputCentsPipe::Data* value = nullptr;
    for (int i = 0; i < 249; ++i) {
        ASSERT_TRUE(pipe.Read(value));
        EXPECT_EQ(*value, static_cast<float>(i));
    }
    EXPECT_FALSE(pipe.Read(value));
    EXPECT_EQ(*value, 248.0f); // still the last element handed out

    // Room again after reading: the ring wraps around.
    pipe.Feed(1000.0f);
    ASSERT_TRUE(pipe.Read(value));
    EXPECT_EQ(*value, 1000.0f);
}

TEST(FineTunerPipes, AnOscilloscopeWindowIsCopiedAndZeroFilled)
{
    OutputAudioPipe pipe;
    const std::vector<float> points(10, 0.5f);
    pipe.Feed(points.data(), 10);
    pipe.Feed(points.data(), 3); // dropped: two slots hold one window
    OutputAudioPipe::Data* window = nullptr;
    ASSERT_TRUE(pipe.Read(window));
    EXPECT_EQ(window->count, 10u);
    EXPECT_EQ(window->samples[9], 0.5f);
    EXPECT_EQ(window->samples[10], 0.0f);
    EXPECT_EQ(window->samples[kMaxOscPoints - 1], 0.0f);
    EXPECT_FALSE(pipe.Read(window));

    // More points than a slot holds are cut at its size.
    const std::vector<float> many(kMaxOscPoints + 100, 1.0f);
    pipe.Feed(many.data(), static_cast<unsigned>(many.size()));
    ASSERT_TRUE(pipe.Read(window));
    EXPECT_EQ(window->count, kMaxOscPoints);
}

// One audio thread feeding as fast as it can, one interface thread reading: every window
// read is whole (never half overwritten while the reader holds it) and values arrive in
// the order they were fed.
TEST(FineTunerPipes, ProducerAndConsumerThreadsNeverSeeATornOrReorderedElement)
{
    OutputAudioPipe windows;
    OutputCentsPipe cents;
    constexpr int kItems = 20000;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        std::vector<float> points(kMaxOscPoints);
        for (int i = 1; i <= kItems; ++i) {
            const unsigned count = 1 + static_cast<unsigned>(i) % 64;
            std::fill(points.begin(), points.begin() + count, static_cast<float>(i));
            windows.Feed(points.data(), count);
            cents.Feed(static_cast<float>(i));
        }
        done.store(true);
    });

    float lastWindow = 0.0f;
    float lastCents = 0.0f;
    int windowsRead = 0;
    bool finished = false;
    while (!finished) {
        finished = done.load();
        OutputAudioPipe::Data* window = nullptr;
        while (windows.Read(window)) {
            const float id = window->samples[0];
            ASSERT_GT(id, lastWindow);
            lastWindow = id;
            ASSERT_EQ(window->count, 1 + static_cast<unsigned>(id) % 64);
            // The producer keeps feeding meanwhile; the slot handed out must stay intact.
            for (unsigned k = 0; k < kMaxOscPoints; ++k)
                ASSERT_EQ(window->samples[k], k < window->count ? id : 0.0f);
            ++windowsRead;
        }
        OutputCentsPipe::Data* value = nullptr;
        while (cents.Read(value)) {
            ASSERT_GT(*value, lastCents);
            lastCents = *value;
        }
    }
    producer.join();
    EXPECT_GT(windowsRead, 0);
    EXPECT_GT(lastCents, 0.0f);
}
