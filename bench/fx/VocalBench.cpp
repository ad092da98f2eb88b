// The vocal chain with two harmony voices per 128-frame block (deadline 2.90 ms), and the
// song stretcher's cost per second of stereo song at time 0.75 as a realtime factor.

#include "ModelBench.h"

#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Unit.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Module.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace Vocal = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain;
namespace PSTS = Vorn::Dorvek::FX::CNMO::PSTS;

namespace {

void VocalChainTwoHarmonyVoicesBlock128(benchmark::State& state)
{
    Vocal::Module chain;
    chain.Initialize();
    chain.SetMaxBufferSize(FxBench::kBlockFrames);
    chain.SetSampleRate(FxBench::kSampleRate);
    chain.SelectEffectInSlot(1, Vocal::kFXChoir);
    chain.SetVoiceInterval(0, 2);
    chain.SetVoiceInterval(1, -3);
    chain.VoiceEnable(2, false);
    FxBench::RunBlocks(state, [&](float* block, int n) { chain.Process(block, block, n); });
}
BENCHMARK(VocalChainTwoHarmonyVoicesBlock128)->UseManualTime();

// A stereo song: two detuned tones with harmonics, one per side.
std::vector<float> SongChannel(double hz, int frames)
{
    std::vector<float> x(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double ph = 2.0 * std::numbers::pi * hz * i / FxBench::kSampleRate;
        x[static_cast<std::size_t>(i)] = static_cast<float>(0.3 * std::sin(ph) + 0.15 * std::sin(2 * ph) + 0.05 * std::sin(5 * ph));
    }
    return x;
}

void SongStretchStereoTime075PerSecond(benchmark::State& state)
{
    constexpr unsigned kOut = 512, kIn = 384; // time 0.75
    constexpr int kCallsPerSecond = 44100 / kOut;
    PSTS::Stereo unit;
    unit.SampleRate(44100.0f);
    unit.GrainFrequency(15.0f);
    unit.QualityReduction(3);
    unit.OutputBufferSize(kOut);
    const auto left = SongChannel(196.0, 44100 + kIn), right = SongChannel(247.0, 44100 + kIn);
    std::vector<float> outL(kOut), outR(kOut);
    double worstCall = 0.0, total = 0.0;
    long calls = 0;
    std::size_t at = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < kCallsPerSecond; ++c) {
            const auto t0 = std::chrono::steady_clock::now();
            const float* in[2] = {left.data() + at, right.data() + at};
            float* out[2] = {outL.data(), outR.data()};
            unit.InputBufferSize(kIn);
            unit.PitchRatio(1.0f);
            unit.Process(in, out);
            at = (at + kIn) % 44100;
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worstCall = std::max(worstCall, took);
            ++calls;
            benchmark::DoNotOptimize(outL.data());
        }
        const double second = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += second;
        state.SetIterationTime(second);
    }
    const double audioSeconds = static_cast<double>(calls) * kOut / 44100.0;
    state.counters["realtime_factor"] = total > 0.0 ? audioSeconds / total : 0.0;
    state.counters["mean_call_us"] = calls ? total / static_cast<double>(calls) * 1e6 : 0.0;
    state.counters["worst_call_us"] = worstCall * 1e6;
    state.counters["worst_of_deadline_pct"] = 100.0 * worstCall / (kOut / 44100.0);
}
BENCHMARK(SongStretchStereoTime075PerSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
