// The master effects shared by two threads as the studio shares them: the main thread turns
// master knobs, switches effects and sets the tempo while a render thread processes blocks.
// Every change reaches the module on the render thread through the queue, so the module's
// setters never race its processing (the ThreadSanitizer build proves there is no data race),
// and once the knobs rest the sound is the one of the last positions.

#include "Application/Sources/Daw/MasterFx/MasterFxTestSupport.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

namespace {

constexpr int kBlock = 128;

void RenderWhileKnobsTurn(MasterFxWrapper& adapter, int firstMasterRow, int rows)
{
    adapter.Initialize();
    adapter.ApplyDefaults();
    std::atomic<bool> stop{false};
    std::atomic<bool> finite{true};
    std::atomic<int> blocks{0};
    std::thread render([&] {
        std::vector<std::vector<float>> in(6, TestSupport::Sine(440.0, 0.25, kBlock));
        std::vector<float> left(kBlock), right(kBlock);
        const float* inputs[6];
        for (std::size_t ch = 0; ch < 6; ++ch)
            inputs[ch] = in[ch].data();
        float* outputs[2] = {left.data(), right.data()};
        while (!stop.load(std::memory_order_acquire)) {
            adapter.DspProcess(inputs, outputs, kBlock);
            blocks.fetch_add(1, std::memory_order_relaxed);
            for (const float x : left)
                if (!std::isfinite(x))
                    finite.store(false, std::memory_order_relaxed);
        }
    });
    std::mt19937 random(7);
    std::uniform_int_distribution<int> row(firstMasterRow, rows - 1);
    std::uniform_real_distribution<float> position(0.0f, 1.0f);
    // Both threads busy at once: the knobs turn until the render thread has played a while.
    for (int i = 0; i < 5000 || blocks.load(std::memory_order_relaxed) < 200; ++i) {
        adapter.SetParameter(row(random), position(random));
        if (i % 100 == 0)
            adapter.SetBPM(60.0f + static_cast<float>(i % 120));
        if (i % 1000 == 0)
            adapter.ApplyDefaults();
    }
    // Resting: the EQ alone, flat, passes the dry pair.
    adapter.ApplyDefaults();
    stop.store(true, std::memory_order_release);
    render.join();
    EXPECT_TRUE(finite.load());
}

} // namespace

TEST(MasterFxThreads, KnobsTurnedWhileTheRenderThreadPlays)
{
    TestSupport::TempFolder folder;
    auto project = MasterFxTest::NewProject(folder / "song.daw");
    auto defaults = Platform::UserDefaults::InMemory();
    {
        QuattroTrack::QuattroWrapper quattro(MasterFxTest::MasterItem(*project));
        RenderWhileKnobsTurn(quattro, 4, QuattroTrack::kParameterCount);
        EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(quattro, 800.0), 0.0, 0.01);
    }
    OctoTrack::OctoWrapper octo(MasterFxTest::MasterItem(*project), *defaults);
    RenderWhileKnobsTurn(octo, 5, OctoTrack::kParameterCount);
    EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(octo, 1000.0), 0.0, 0.01);
}
