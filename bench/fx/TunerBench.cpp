// Cost of each tuner per 128-frame block at 44.1 kHz (deadline 2.90 ms), mean and worst.
// The input walks the six open strings of a guitar, half a second each, plucked, so the
// worst block includes the fine tuner's re-targeting on every new note; the interface
// side reads both pipes after every block, outside the timed region. The 99.9th
// percentile separates the tuner's own worst case from the scheduler's interruptions,
// which land in the worst block on a busy machine.

#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace TWMO = Vorn::Dorvek::FX::TWMO;

namespace {

constexpr float kSampleRate = 44100.0f;
constexpr int kBlock = 128;

// E2 A2 D3 G3 B3 E4, each a decaying string of twelve harmonics.
std::vector<float> OpenStrings()
{
    const double strings[] = {82.41, 110.0, 146.83, 196.0, 246.94, 329.63};
    const int perString = static_cast<int>(0.5 * kSampleRate) / kBlock * kBlock;
    std::vector<float> out;
    for (double f : strings) {
        for (int i = 0; i < perString; ++i) {
            const double t = i / static_cast<double>(kSampleRate);
            double x = 0.0;
            for (int k = 1; k <= 12; ++k)
                x += std::fabs(std::sin(k * std::numbers::pi * 0.13)) / k * std::exp(-t * k / 2.0) *
                     std::sin(2.0 * std::numbers::pi * k * f * t);
            out.push_back(static_cast<float>(0.3 * x));
        }
    }
    return out;
}

// process(block) is timed; interfaceSide() runs after it, untimed.
template <class ProcessBlock, class InterfaceSide>
void TimeBlocks(benchmark::State& state, ProcessBlock&& process, InterfaceSide&& interfaceSide)
{
    static const std::vector<float> input = OpenStrings();
    const size_t blocks = input.size() / kBlock;
    for (size_t b = 0; b < blocks; ++b) { // one pass to settle on the notes
        process(input.data() + b * kBlock);
        interfaceSide();
    }

    Bench::BlockTimer timer(Bench::BlockDeadline(kBlock, kSampleRate));
    size_t next = 0;
    for (auto _ : state) {
        const float* block = input.data() + next * kBlock;
        state.SetIterationTime(timer.Time([&] { process(block); }));
        interfaceSide();
        next = (next + 1) % blocks;
    }
    timer.Report(state);
}

void BasicTunerBlock128(benchmark::State& state)
{
    TWMO::Tuner::Module tuner;
    tuner.Initialize();
    tuner.SetMaxBufferSize(kBlock);
    tuner.SetSampleRate(kSampleRate);
    tuner.RefreshRate(10.0f);
    TWMO::Tuner::NoteID note{};
    int octave = 0;
    float cents = 0.0f;
    TimeBlocks(
        state, [&](const float* block) { tuner.Process(block, kBlock); },
        [&] { benchmark::DoNotOptimize(tuner.Detected(note, octave, cents)); });
    tuner.Deinitialize();
}

void FineTunerBlock128(benchmark::State& state)
{
    TWMO::TunerFine::Module tuner;
    tuner.Initialize();
    tuner.SetMaxBufferSize(kBlock);
    tuner.SetSampleRate(kSampleRate);
    tuner.OscNumPoints(static_cast<int>(state.range(0)));
    std::vector<float> display(kBlock);
    TWMO::TunerFine::OutputCentsPipe::Data* cents = nullptr;
    TWMO::TunerFine::OutputAudioPipe::Data* window = nullptr;
    TimeBlocks(
        state,
        [&](const float* block) {
            tuner.Process(block, display.data(), kBlock);
            benchmark::DoNotOptimize(display.data());
        },
        [&] {
            while (tuner.ReadCents(cents)) {
            }
            while (tuner.ReadOsc(window)) {
            }
        });
    tuner.Deinitialize();
}

} // namespace

BENCHMARK(BasicTunerBlock128)->UseManualTime();
// Oscilloscope points: the default 272 and the largest, 5000.
BENCHMARK(FineTunerBlock128)->Arg(272)->Arg(5000)->UseManualTime();
