// The full rig the speed targets are set for, one 128-frame block at a time through the
// engine bridge: four stomps (overdrive, compressor, chorus, delay), the high-gain amp
// "metalw" and cabinet 21 with its 512 taps (cabinet 1, 128 taps, beside it), each block
// timed by the block timer in wall time and in the render thread's own CPU time. Each runs
// with anti-aliased waveshapers (aa:1, a full-quality device) and without (aa:0).

#include "BenchRig.h"
#include "Platform/Denormals/ScopedNoDenormals.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace TWMO = Vorn::Dorvek::FX::TWMO;

constexpr int kBlock = 128;

// Decaying plucks of a few notes, looped: the stages see attacks, sustain and near silence.
std::vector<float> Plucks(int frames)
{
    std::vector<float> x(static_cast<size_t>(frames));
    const double notes[] = {82.41, 110.0, 146.83, 196.0};
    const int pluck = frames / 4;
    for (int i = 0; i < frames; ++i) {
        const int k = i / pluck, t = i % pluck;
        const double f = notes[k % 4];
        const double envelope = std::exp(-static_cast<double>(t) / 9000.0);
        x[static_cast<size_t>(i)] = static_cast<float>(
            0.4 * envelope * (std::sin(2 * M_PI * f * t / 44100.0) + 0.3 * std::sin(6 * M_PI * f * t / 44100.0)));
    }
    return x;
}

void BM_FullRig(benchmark::State& state)
{
    Platform::ScopedNoDenormals noDenormals;
    DspEngine engine;
    const int cabinetModel = static_cast<int>(state.range(0));
    const bool antiAliased = state.range(1) != 0;
    BenchRig::Prepare(engine, kBlock, false, cabinetModel, antiAliased);
    const auto signal = Plucks(kBlock * 1024);
    std::vector<float> aux(kBlock), in(kBlock), left(kBlock), right(kBlock);
    Bench::BlockTimer timer(Bench::BlockDeadline(kBlock));
    size_t at = 0;
    for (auto _ : state) {
        std::copy_n(signal.begin() + static_cast<long>(at), kBlock, in.begin());
        at = (at + kBlock) % signal.size();
        state.SetIterationTime(
            timer.Time([&] { engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), kBlock, nullptr); }));
        benchmark::DoNotOptimize(left.data());
    }
    timer.Report(state);
    state.SetLabel(TWMO::Cabinet::gcIRMatrix[cabinetModel][0].length == 512 ? "cabinet 512 taps" : "cabinet 128 taps");
}
BENCHMARK(BM_FullRig)->ArgsProduct({{21, 1}, {1, 0}})->ArgNames({"cabinet", "aa"})->UseManualTime();

} // namespace
