// The full rig the speed targets are set for, one 128-frame block at a time through the
// engine bridge: four stomps (overdrive, compressor, chorus, delay), the high-gain amp
// "metalw" and cabinet 21 with its 512 taps (cabinet 1, 128 taps, beside it), each block
// timed by the block timer in wall time and in the render thread's own CPU time. Each runs
// with anti-aliased waveshapers (aa:1, a full-quality device) and without (aa:0).
//
// The rig does the same work for the same block every time it plays the same input from
// set-up, so a block that is dear in every pass is the rig's, and one that is dear in one
// pass only was the machine's (an interrupt, another program on the core's caches or its
// sibling thread): BM_FullRigEveryPass tells them apart.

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

// The rig as the benchmark's arguments give it, playing the plucks from their start.
class PlayingRig {
public:
    explicit PlayingRig(const benchmark::State& state, const int (&stomps)[4] = BenchRig::kStomps)
        : signal_(Plucks(kBlock * 1024))
    {
        BenchRig::Prepare(engine_, kBlock, false, static_cast<int>(state.range(0)), state.range(1) != 0, stomps);
    }

    // Moves the next block of plucks into the input.
    void NextInput()
    {
        std::copy_n(signal_.begin() + static_cast<long>(at_), kBlock, in_.begin());
        at_ = (at_ + kBlock) % signal_.size();
    }
    void Render()
    {
        engine_.OnSamples(aux_.data(), in_.data(), left_.data(), right_.data(), kBlock, nullptr);
        benchmark::DoNotOptimize(left_.data());
    }

private:
    DspEngine engine_;
    std::vector<float> signal_;
    std::vector<float> aux_ = std::vector<float>(kBlock), in_ = std::vector<float>(kBlock);
    std::vector<float> left_ = std::vector<float>(kBlock), right_ = std::vector<float>(kBlock);
    size_t at_ = 0;
};

const char* CabinetLabel(const benchmark::State& state)
{
    return TWMO::Cabinet::gcIRMatrix[state.range(0)][0].length == 512 ? "cabinet 512 taps" : "cabinet 128 taps";
}

void TimeBlocks(benchmark::State& state, const int (&stomps)[4])
{
    Platform::ScopedNoDenormals noDenormals;
    PlayingRig rig(state, stomps);
    Bench::BlockTimer timer(Bench::BlockDeadline(kBlock));
    for (auto _ : state) {
        rig.NextInput();
        state.SetIterationTime(timer.Time([&] { rig.Render(); }));
    }
    timer.Report(state);
    state.SetLabel(CabinetLabel(state));
}

void BM_FullRig(benchmark::State& state) { TimeBlocks(state, BenchRig::kStomps); }
BENCHMARK(BM_FullRig)->ArgsProduct({{21, 1}, {1, 0}})->ArgNames({"cabinet", "aa"})->UseManualTime();

// The stomps of the live measurement's full rig (compressor, overdrive, phaser, tape echo)
// before the same amp and cabinet.
void BM_LiveFullRig(benchmark::State& state) { TimeBlocks(state, BenchRig::kLiveStomps); }
BENCHMARK(BM_LiveFullRig)->ArgsProduct({{21}, {1, 0}})->ArgNames({"cabinet", "aa"})->UseManualTime();

// Three passes of the same blocks, each from a fresh set-up, timed in the thread's CPU time:
//   cpu_worst_us             the dearest block of any pass, as BM_FullRig reports it
//   cpu_worst_every_pass_us  the dearest block counting each at its cheapest pass: what the
//                            rig itself costs at its worst
//   worst_block              that block's place from set-up (0 is the first)
void BM_FullRigEveryPass(benchmark::State& state)
{
    constexpr int kPasses = 3;
    constexpr size_t kBlocks = 20000;
    Platform::ScopedNoDenormals noDenormals;
    std::vector<double> cheapest(kBlocks, 1e9);
    double worst = 0.0, total = 0.0;
    for (auto _ : state) {
        for (int pass = 0; pass < kPasses; ++pass) {
            PlayingRig rig(state);
            for (size_t block = 0; block < kBlocks; ++block) {
                rig.NextInput();
                const double start = Bench::ThreadCpuSeconds();
                rig.Render();
                const double took = Bench::ThreadCpuSeconds() - start;
                cheapest[block] = std::min(cheapest[block], took);
                worst = std::max(worst, took);
                total += took;
            }
        }
        state.SetIterationTime(total / (kPasses * kBlocks));
    }
    const auto dearest = std::max_element(cheapest.begin(), cheapest.end());
    state.counters["cpu_mean_us"] = total / (kPasses * kBlocks) * 1e6;
    state.counters["cpu_worst_us"] = worst * 1e6;
    state.counters["cpu_worst_every_pass_us"] = *dearest * 1e6;
    state.counters["worst_block"] = static_cast<double>(dearest - cheapest.begin());
    state.SetLabel(CabinetLabel(state));
}
BENCHMARK(BM_FullRigEveryPass)
    ->ArgsProduct({{21, 1}, {1, 0}})
    ->ArgNames({"cabinet", "aa"})
    ->Iterations(1)
    ->UseManualTime();

} // namespace
