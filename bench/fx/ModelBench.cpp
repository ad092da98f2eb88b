#include "ModelBench.h"

#include "ThreadCpuTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace FxBench {

namespace {

constexpr int kMaxRegistrations = 16;
constinit Registration gRegistrations[kMaxRegistrations] = {};
constinit int gRegistrationCount = 0;

// One second of plucked notes around −12 dBFS: decaying harmonics with a little noise.
std::vector<float> GuitarLikeSignal()
{
    const int frames = static_cast<int>(kSampleRate);
    const int note = frames / 4;
    std::vector<float> x(static_cast<size_t>(frames));
    unsigned noise = 1;
    for (int i = 0; i < frames; ++i) {
        const double t = (i % note) / static_cast<double>(kSampleRate);
        const double f = 110.0 * (1 + (i / note) % 3);
        double v = 0.0;
        for (int h = 1; h <= 5; ++h)
            v += std::sin(2.0 * std::numbers::pi * f * h * t) / h;
        noise = noise * 1664525u + 1013904223u;
        v = 0.12 * v * std::exp(-6.0 * t) + 1e-3 * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5);
        x[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return x;
}

} // namespace

void RunBlocks(benchmark::State& state, Vorn::Dorvek::FX::TWMO::Engine::DorvekWrapper& model)
{
    RunBlocks(state, [&model](float* block, int n) { model.Process(block, n); });
}

void RunBlocks(benchmark::State& state, const BlockProcess& process)
{
    static const std::vector<float> signal = GuitarLikeSignal();
    std::vector<float> block(kBlockFrames);
    size_t at = 0;
    double total = 0.0, worst = 0.0, worstCpu = 0.0;
    for (auto _ : state) {
        std::copy_n(signal.begin() + static_cast<long>(at), kBlockFrames, block.begin());
        at = (at + kBlockFrames) % (signal.size() - kBlockFrames);
        const double cpuStart = Bench::ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        process(block.data(), kBlockFrames);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        worstCpu = std::max(worstCpu, Bench::ThreadCpuSeconds() - cpuStart);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(took.count());
        total += took.count();
        worst = std::max(worst, took.count());
    }
    const double blocks = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["mean_block_us"] = total / blocks * 1e6;
    state.counters["worst_block_us"] = worst * 1e6;
    state.counters["cpu_worst_block_us"] = worstCpu * 1e6;
    state.counters["worst_of_deadline_pct"] = 100.0 * worst / (kBlockFrames / kSampleRate);
}

bool DeferRegistration(Registration registration) noexcept
{
    if (!registration || gRegistrationCount == kMaxRegistrations)
        return false;
    gRegistrations[gRegistrationCount++] = registration;
    return true;
}

void RunDeferredRegistrations()
{
    for (int i = 0; i < gRegistrationCount; ++i)
        gRegistrations[i]();
}

} // namespace FxBench
