/*
 * Feeds a looping synthetic signal to a processor block by block, timing just the processing call.
 * The wrapper overload forwards to the callable one, where each pass copies a block out of the
 * shared signal, times the call and hands the seconds to the benchmark. Separately, a fixed table
 * collects registration functions until main runs them in the order they were added.
 */
#include "ModelBench.h"

#include "Support/BlockTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace FxBench {

namespace {

constexpr int kMaxRegistrations = 16;
// Constant initialisation makes the table and its count valid before any dynamic initialiser runs,
// so an entry added from another source file is not wiped later.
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
    Bench::BlockTimer timer(Bench::BlockDeadline(kBlockFrames, kSampleRate));
    for (auto _ : state) {
        std::copy_n(signal.begin() + static_cast<long>(at), kBlockFrames, block.begin());
        // Wrapping a block short of the end keeps every copy in bounds: after 43904 the next
        // offset is 44032 % 43972 = 60, so later laps cut the signal at different places.
        at = (at + kBlockFrames) % (signal.size() - kBlockFrames);
        const double seconds = timer.Time([&] { process(block.data(), kBlockFrames); });
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(seconds);
    }
    timer.Report(state);
}

bool DeferRegistration(Registration registration) noexcept
{
    // A null function or a seventeenth entry is refused and leaves the table unchanged.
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
