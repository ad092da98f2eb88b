// The drum engine's render of one 128-frame block with eight parts overlapping it (a dense
// song: groove, fill and cymbal of several slots stacked), read from their streams. The worst
// block is reported as well as the mean, in the render thread's own CPU time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "ThreadCpuTime.h"

namespace {

constexpr int kGrooveFrames = 4 * 22050;

std::string WriteGroove()
{
    const auto path = std::filesystem::temp_directory_path() / "tonewell-drum-bench.wav";
    std::vector<float> left(kGrooveFrames), right(kGrooveFrames);
    for (int i = 0; i < kGrooveFrames; ++i) {
        left[static_cast<size_t>(i)] = 0.3f * std::sin(0.05f * static_cast<float>(i % 5512));
        right[static_cast<size_t>(i)] = -left[static_cast<size_t>(i)];
    }
    LAF::AudioEAFWriter writer;
    writer.SetMaxFrames(kGrooveFrames);
    float* channels[2] = {left.data(), right.data()};
    if (!writer.Open(path.c_str()) || !writer.Write(channels, kGrooveFrames))
        return {};
    writer.Close();
    return path.string();
}

void BM_DrumEngineEightParts(benchmark::State& state)
{
    static const std::string groove = WriteGroove();
    if (groove.empty()) {
        state.SkipWithError("the groove could not be written");
        return;
    }
    DrumMachineEngine engine;
    engine.BatchBegin();
    // Eight parts, each starting 128 frames after the last, all sounding over [1024, 2048).
    for (int p = 0; p < 8; ++p)
        engine.BatchAdd(groove, 128 * p, 64 * p, kGrooveFrames - 64 * p, static_cast<uint32_t>(p + 1));
    engine.BatchEnd();
    std::vector<float> left(128), right(128);
    float* channels[2] = {left.data(), right.data()};
    int position = 1024;
    double worst = 0.0;
    for (auto _ : state) {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        const double start = Bench::ThreadCpuSeconds();
        engine.Process(channels, 128, position);
        const double seconds = Bench::ThreadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds * 1e6);
        benchmark::DoNotOptimize(left.data());
        position = position + 128 >= 1024 + 16 * 1024 ? 1024 : position + 128; // stays in loaded blocks
    }
    state.counters["worst_block_us"] = worst;
}
BENCHMARK(BM_DrumEngineEightParts)->UseManualTime();

} // namespace
