// Time per 128-frame block of every amp the factory builds, run through the chain's wrapper
// as the render thread runs it: the mean block and the worst block (what a player hears;
// the deadline at 44.1 kHz is 2.90 ms). Ids without a model report so and are skipped.

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;

namespace {
constexpr int kBlock = 128;
constexpr float kFs = 44100.0f;

// One second of a plucked-string-like test tone: decaying harmonics with a little noise.
std::vector<float> GuitarLikeSignal()
{
    std::vector<float> s(44100);
    uint32_t noise = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kFs;
        double v = 0.0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(2.0 * 3.141592653589793 * 110.0 * h * t) / h;
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        s[i] = static_cast<float>(0.4 * std::exp(-2.0 * t) * v + 1e-3 * (noise / 4294967295.0 - 0.5));
    }
    return s;
}

void BM_AmpBlock(benchmark::State& state)
{
    const int id = static_cast<int>(state.range(0));
    if (!Engine::ModelFactory::AmpMaker(id)) {
        state.SkipWithError("no model registered for this amp id yet");
        return;
    }
    Engine::Module engine;
    engine.SetMaxBufferSize(kBlock);
    engine.SetSampleRate(kFs);
    engine.SelectAmp(static_cast<Engine::Amps>(id));
    engine.UpdateAmpReverbQuality();
    Engine::DorvekWrapper* amp = engine.SectionWrapper(Engine::kSectionAmp);
    const std::vector<float> signal = GuitarLikeSignal();
    std::vector<float> io(kBlock);
    std::size_t at = 0;
    double worst = 0.0, total = 0.0;
    std::int64_t blocks = 0;
    for (auto _ : state) {
        std::copy_n(signal.begin() + static_cast<long>(at), kBlock, io.begin());
        at = (at + kBlock) % (signal.size() - kBlock);
        const auto start = std::chrono::steady_clock::now();
        amp->Process(io.data(), kBlock);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(io.data());
        worst = std::max(worst, seconds);
        total += seconds;
        ++blocks;
    }
    state.counters["mean_block_us"] = blocks ? 1e6 * total / static_cast<double>(blocks) : 0.0;
    state.counters["worst_block_us"] = 1e6 * worst;
    state.counters["worst_of_deadline_pct"] = 100.0 * worst / (kBlock / kFs);
}
} // namespace

BENCHMARK(BM_AmpBlock)->DenseRange(1, Engine::ModelFactory::kAmpIdCount - 1)->ArgName("amp");
