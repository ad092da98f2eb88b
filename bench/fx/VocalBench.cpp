// The vocal chain with two harmony voices per 128-frame block (deadline 2.90 ms), and the
// song stretcher's cost per second of stereo song at time 0.75 as a realtime factor, beside
// the block timer's figures for each call of 512 frames.

#include "ModelBench.h"

#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Unit.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Module.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace Vocal = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain;
namespace PSTS = Vorn::Dorvek::FX::CNMO::PSTS;

namespace {

// The chain processes in place, with the same pointer as input and output. RunBlocks refills the
// block before each call, so one call's output never becomes the next call's input.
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
        // The three amplitudes add up to 0.5, so a sample cannot exceed half of full scale.
        x[static_cast<std::size_t>(i)] =
            static_cast<float>(0.3 * std::sin(ph) + 0.15 * std::sin(2 * ph) + 0.05 * std::sin(5 * ph));
    }
    return x;
}

// Each iteration makes 86 stretch calls and reports their whole wall time, while the block timer
// measures each call separately. The read position and the unit's state carry over between
// iterations, so the song continues instead of restarting.
void SongStretchStereoTime075PerSecond(benchmark::State& state)
{
    constexpr unsigned kOut = 512, kIn = 384; // time 0.75
    // Integer division gives 86 calls, or 44032 output frames: slightly under a second, about
    // 0.998 s.
    constexpr int kCallsPerSecond = 44100 / kOut;
    PSTS::Stereo unit;
    unit.SampleRate(44100.0f);
    unit.GrainFrequency(15.0f);
    unit.QualityReduction(3);
    unit.OutputBufferSize(kOut);
    // The extra kIn frames let a call starting at the last offset, 44099, read its full 384 frames
    // without running off the end.
    const auto left = SongChannel(196.0, 44100 + kIn), right = SongChannel(247.0, 44100 + kIn);
    std::vector<float> outL(kOut), outR(kOut);
    // The deadline follows the 512 frames produced, not the 384 consumed, since output is what has
    // to arrive on time.
    Bench::BlockTimer timer(Bench::BlockDeadline(static_cast<int>(kOut)));
    double total = 0.0;
    std::size_t at = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < kCallsPerSecond; ++c) {
            timer.Time([&] {
                const float* in[2] = {left.data() + at, right.data() + at};
                float* out[2] = {outL.data(), outR.data()};
                // Input size and pitch are set again before every call, inside the timed region,
                // so their cost counts towards both figures.
                unit.InputBufferSize(kIn);
                unit.PitchRatio(1.0f);
                unit.Process(in, out);
                at = (at + kIn) % 44100;
            });
            benchmark::DoNotOptimize(outL.data());
        }
        const double second = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += second;
        state.SetIterationTime(second);
    }
    // Uses the frames actually produced rather than a nominal second, so the rounding down to 86
    // calls does not inflate the factor. If an iteration took 0.01 s, the factor would be about
    // 99.8.
    const double audioSeconds = static_cast<double>(state.iterations()) * kCallsPerSecond * kOut / 44100.0;
    state.counters["realtime_factor"] = total > 0.0 ? audioSeconds / total : 0.0;
    timer.Report(state); // per call of kOut frames
}
BENCHMARK(SongStretchStereoTime075PerSecond)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
