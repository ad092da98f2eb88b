// The whole chain per 128-frame block, with the cabinet convolving 128 or 512 taps, the
// full rig with stomps and the high-gain amp (and the cabinet alone, to show its share). Reports the mean block and the worst block: a
// player hears the worst one, and the deadline is 2.90 ms for 128 frames at 44.1 kHz.

#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Platform/Denormals/ScopedNoDenormals.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;

namespace {

constexpr int kBlock = 128;
constexpr double kDeadlineSeconds = Bench::BlockDeadline(kBlock);

std::vector<float> GuitarLike(int n)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto t = static_cast<float>(i);
        x[static_cast<std::size_t>(i)] = 0.3f * std::sin(0.0157f * t) + 0.1f * std::sin(0.0471f * t);
    }
    return x;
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
    Bench::TimeEachIteration(state, kDeadlineSeconds, [&] {
        engine.Process(signal.data() + offset, out.data(), kBlock);
        offset = (offset + kBlock) % signal.size();
        benchmark::DoNotOptimize(out.data());
    });
    state.SetLabel(state.range(0) >= 16 ? "cabinet 512 taps" : "cabinet 128 taps");
}
BENCHMARK(BM_Chain)->Arg(1)->Arg(16)->UseManualTime();

// The measured full rig: compressor, overdrive, phaser and tape echo (at their defaults),
// the high-gain amp 18 with the 512-tap cabinet, anti-aliasing on.
void BM_FullRig(benchmark::State& state)
{
    Platform::ScopedNoDenormals noDenormals;
    Engine::Module engine;
    engine.SetSampleRate(44100.0f);
    engine.SetMaxBufferSize(kBlock);
    engine.DetectedDevice(Engine::DeviceModels::kUnknownDevice);
    engine.SelectStomp(Engine::kSectionStomp1, Engine::kStompDynaComp);
    engine.SelectStomp(Engine::kSectionStomp2, Engine::kStompOverdrive);
    engine.SelectStomp(Engine::kSectionStomp3, Engine::kStompPhaser);
    engine.SelectStomp(Engine::kSectionStomp4, Engine::kStompTapeEcho);
    engine.SelectAmp(static_cast<Engine::Amps>(18));
    engine.ModelIn<Cabinet::Module>(Engine::kSectionCabinet)->Model(static_cast<Cabinet::Models>(16));
    engine.AntiAliasingWanted(true);
    const auto signal = GuitarLike(kBlock * 64);
    std::vector<float> out(kBlock);
    std::size_t offset = 0;
    Bench::TimeEachIteration(state, kDeadlineSeconds, [&] {
        engine.Process(signal.data() + offset, out.data(), kBlock);
        offset = (offset + kBlock) % signal.size();
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_FullRig)->UseManualTime();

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
    Bench::TimeEachIteration(state, kDeadlineSeconds, [&] {
        cabinet.Process(block.data(), block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
    });
    state.SetLabel(state.range(0) >= 16 ? "512 taps" : "128 taps");
}
BENCHMARK(BM_CabinetAlone)->Arg(1)->Arg(16)->UseManualTime();

} // namespace
