// Cost of each tuner per 128-frame block at 44.1 kHz (deadline 2.90 ms), mean and worst.
// The input walks the six open strings of a guitar, half a second each, plucked, so the
// worst block includes the fine tuner's re-targeting on every new note; the interface
// side reads both pipes after every block, outside the timed region.

#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
                x += std::fabs(std::sin(k * std::numbers::pi * 0.13)) / k * std::exp(-t * k / 2.0) * std::sin(2.0 * std::numbers::pi * k * f * t);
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

    // A histogram of 0.1 µs bins up to 1 ms separates the tuner's own worst case from the
    // scheduler's interruptions, which land in the worst block on a busy machine.
    std::vector<int64_t> histogram(10000, 0);
    size_t next = 0;
    double worstNs = 0.0;
    double totalNs = 0.0;
    int64_t timed = 0;
    for (auto _ : state) {
        const float* block = input.data() + next * kBlock;
        const auto start = std::chrono::steady_clock::now();
        process(block);
        const auto stop = std::chrono::steady_clock::now();
        interfaceSide();
        const double ns = std::chrono::duration<double, std::nano>(stop - start).count();
        worstNs = std::max(worstNs, ns);
        totalNs += ns;
        ++timed;
        ++histogram[std::min(histogram.size() - 1, static_cast<size_t>(ns / 100.0))];
        next = (next + 1) % blocks;
    }
    state.counters["mean_block_us"] = totalNs / static_cast<double>(std::max<int64_t>(timed, 1)) / 1000.0;
    state.counters["worst_block_us"] = worstNs / 1000.0;
    int64_t seen = 0;
    size_t bin = 0;
    while (bin + 1 < histogram.size() && (seen += histogram[bin]) * 1000 < timed * 999)
        ++bin;
    state.counters["p99.9_block_us"] = static_cast<double>(bin + 1) / 10.0;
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
    TimeBlocks(state, [&](const float* block) {
        tuner.Process(block, kBlock);
    }, [&] { benchmark::DoNotOptimize(tuner.Detected(note, octave, cents)); });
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
    TimeBlocks(state, [&](const float* block) {
        tuner.Process(block, display.data(), kBlock);
        benchmark::DoNotOptimize(display.data());
    }, [&] {
        while (tuner.ReadCents(cents)) {
        }
        while (tuner.ReadOsc(window)) {
        }
    });
    tuner.Deinitialize();
}

} // namespace

BENCHMARK(BasicTunerBlock128);
// Oscilloscope points: the default 272 and the largest, 5000.
BENCHMARK(FineTunerBlock128)->Arg(272)->Arg(5000);
