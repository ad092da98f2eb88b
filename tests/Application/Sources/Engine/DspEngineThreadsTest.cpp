#include "EngineTestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

double ThreadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main thread switches models and re-applies settings under the chain lock while the
// render thread plays: the render never waits for it (a block that finds the lock taken is
// silent), so no block costs the render thread more than its deadline.
TEST(DspEngineThreads, ModelSwitchesWhileRenderingNeverStallTheRenderThread)
{
    EngineTestHost host;
    DspEngine engine(&host);
    PrepareEngine(engine, 128);
    engine.SetInputHeldUntilMonitorSet(false);
    engine.SetInputHeldUntilUnmute(false);

    constexpr int kBlocks = 10000;
    constexpr double kDeadlineMs = 128.0 / 44100.0 * 1000.0; // 2.90 ms
    std::atomic<bool> rendering{true};
    double worstMs = 0.0;
    int finiteFailures = 0;

    std::thread render([&] {
        std::vector<float> aux(128), in(128), left(128), right(128);
        for (int b = 0; b < kBlocks; ++b) {
            for (int i = 0; i < 128; ++i)
                in[static_cast<size_t>(i)] = 0.5f * static_cast<float>((b * 128 + i) % 100) / 100.0f;
            const double start = ThreadCpuMilliseconds();
            engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
            worstMs = std::max(worstMs, ThreadCpuMilliseconds() - start);
            for (float v : left)
                if (!std::isfinite(v))
                    ++finiteFailures;
        }
        rendering = false;
    });

    const int stomps[] = {0, 3, 6, 11, 12, 14, 15, 27};
    int step = 0;
    while (rendering) {
        const int section = 1 + step % 4;
        const int stomp = stomps[step % 8];
        {
            DspEngine::ChainLock lock(engine);
            engine.DspSelectStompOrAmp(section, stomp, true);
            for (int p = 0; p < engine.DspGetParametersCount(section); ++p)
                engine.DspSetParameter(section, p, engine.DspGetDefaultParameter(section, p));
            if (step % 3 == 0)
                engine.DspSelectStompOrAmp(Chain::kSectionAmp, step % 26, true);
        }
        engine.DspSetParameter(section, 0, 0.25f * static_cast<float>(step % 4)); // setters run without the lock
        ++step;
    }
    render.join();

    EXPECT_EQ(finiteFailures, 0);
    EXPECT_GT(step, 0);
    EXPECT_LT(worstMs, kDeadlineMs);
    RecordProperty("skipped_blocks", static_cast<int>(engine.SkippedBlocks()));
    RecordProperty("model_switches", step);
}

} // namespace
