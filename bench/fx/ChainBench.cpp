// The whole chain per 128-frame block, with the cabinet convolving 128 or 512 taps (and
// the cabinet alone, to show its share). Reports the mean block and the worst block: a
// player hears the worst one, and the deadline is 2.90 ms for 128 frames at 44.1 kHz.

#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Platform/Denormals/ScopedNoDenormals.h"
#include "ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;

namespace {

constexpr int kBlock = 128;
constexpr double kDeadlineSeconds = kBlock / 44100.0;

std::vector<float> GuitarLike(int n)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto t = static_cast<float>(i);
        x[static_cast<std::size_t>(i)] = 0.3f * std::sin(0.0157f * t) + 0.1f * std::sin(0.0471f * t);
    }
    return x;
}

// Times each block on its own: the mean is the benchmark's time, the worst block (in wall
// time and in the thread's CPU time) and the 99.9th percentile (steadier on a shared
// machine) are counters.
template <class Block>
void TimeEachBlock(benchmark::State& state, Block&& block)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(1 << 20);
    double worstCpu = 0.0;
    for (auto _ : state) {
        const double cpu0 = Bench::ThreadCpuSeconds();
        const auto t0 = Clock::now();
        block();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        worstCpu = std::max(worstCpu, Bench::ThreadCpuSeconds() - cpu0);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    if (times.empty())
        return;
    double total = 0.0;
    for (double t : times)
        total += t;
    const double worst = *std::max_element(times.begin(), times.end());
    auto p999 = times.begin() + static_cast<long>(0.999 * static_cast<double>(times.size() - 1));
    std::nth_element(times.begin(), p999, times.end());
    state.counters["mean_us"] = total / static_cast<double>(times.size()) * 1e6;
    state.counters["p999_us"] = *p999 * 1e6;
    state.counters["worst_us"] = worst * 1e6;
    state.counters["cpu_worst_us"] = worstCpu * 1e6;
    state.counters["worst_of_deadline"] = worst / kDeadlineSeconds;
}

// Cabinet model 1 has 128 taps, model 16 has 512. The default chain: amp 1, no stomps.
void BM_Chain(benchmark::State& state)
{
    Platform::ScopedNoDenormals noDenormals;
    Engine::Module engine;
    engine.SetSampleRate(44100.0f);
    engine.SetMaxBufferSize(kBlock);
    engine.DetectedDevice(Engine::DeviceModels::kUnknownDevice);
    auto* cabinet = engine.ModelIn<Cabinet::Module>(Engine::kSectionCabinet);
    cabinet->Model(static_cast<Cabinet::Models>(state.range(0)));
    const auto signal = GuitarLike(kBlock * 64);
    std::vector<float> out(kBlock);
    std::size_t offset = 0;
    TimeEachBlock(state, [&] {
        engine.Process(signal.data() + offset, out.data(), kBlock);
        offset = (offset + kBlock) % signal.size();
        benchmark::DoNotOptimize(out.data());
    });
    state.SetLabel(state.range(0) >= 16 ? "cabinet 512 taps" : "cabinet 128 taps");
}
BENCHMARK(BM_Chain)->Arg(1)->Arg(16)->UseManualTime();

void BM_CabinetAlone(benchmark::State& state)
{
    Platform::ScopedNoDenormals noDenormals;
    Cabinet::Module cabinet;
    cabinet.Initialize();
    cabinet.SetMaxBufferSize(kBlock);
    cabinet.SetSampleRate(44100.0f);
    cabinet.Quality(true);
    cabinet.Model(static_cast<Cabinet::Models>(state.range(0)));
    auto block = GuitarLike(kBlock);
    TimeEachBlock(state, [&] {
        cabinet.Process(block.data(), block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
    });
    state.SetLabel(state.range(0) >= 16 ? "512 taps" : "128 taps");
}
BENCHMARK(BM_CabinetAlone)->Arg(1)->Arg(16)->UseManualTime();

} // namespace
