// The render of one 128-frame block through the engine bridge: a full rig (four stomps, a
// high-gain amp, the cabinet) and the same rig with every section bypassed, with the block
// timer's counters: a player hears the worst block.

#include "BenchRig.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void BM_OnSamples(benchmark::State& state)
{
    DspEngine engine;
    BenchRig::Prepare(engine, 128, state.range(0) != 0);
    std::vector<float> aux(128), in(128), left(128), right(128);
    for (int i = 0; i < 128; ++i)
        in[static_cast<size_t>(i)] = 0.3f * std::sin(0.06f * static_cast<float>(i));
    Bench::TimeEachIteration(state, Bench::BlockDeadline(128), [&] {
        engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
        benchmark::DoNotOptimize(left.data());
    });
}
BENCHMARK(BM_OnSamples)->Arg(0)->Arg(1)->ArgName("bypassed")->UseManualTime();

// The same full rig with the amp's gain knob turned before every block, as a player sweeping
// a knob does: the cost of a position reaching its model on top of the render.
void BM_OnSamplesKnobTurnedEveryBlock(benchmark::State& state)
{
    DspEngine engine;
    BenchRig::Prepare(engine, 128, false);
    std::vector<float> aux(128), in(128), left(128), right(128);
    for (int i = 0; i < 128; ++i)
        in[static_cast<size_t>(i)] = 0.3f * std::sin(0.06f * static_cast<float>(i));
    int turn = 0;
    Bench::TimeEachIteration(state, Bench::BlockDeadline(128), [&] {
        engine.DspSetParameter(5, 0, static_cast<float>(turn++ % 100) / 100.0f);
        engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
        benchmark::DoNotOptimize(left.data());
    });
}
BENCHMARK(BM_OnSamplesKnobTurnedEveryBlock)->UseManualTime();

} // namespace
