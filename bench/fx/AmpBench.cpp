// Time per 128-frame block of every amp the factory builds, run through the chain's wrapper
// as the render thread runs it: the mean block and the worst block (what a player hears;
// the deadline at 44.1 kHz is 2.90 ms). Ids without a model report so and are skipped.

#include "ModelBench.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;

namespace {
void BM_AmpBlock(benchmark::State& state)
{
    const int id = static_cast<int>(state.range(0));
    const bool antiAliased = state.range(1) != 0;
    if (!Engine::ModelFactory::AmpMaker(id)) {
        state.SkipWithError("no model registered for this amp id yet");
        return;
    }
    Engine::Module engine;
    engine.SetMaxBufferSize(FxBench::kBlockFrames);
    engine.SetSampleRate(FxBench::kSampleRate);
    // Device 2 is one of those whose amps run without the reverb's and the shapers' quality.
    engine.DetectedDevice(static_cast<Engine::DeviceModels::ID>(antiAliased ? 0 : 2));
    engine.SelectAmp(static_cast<Engine::Amps>(id));
    Engine::DorvekWrapper* amp = engine.SectionWrapper(Engine::kSectionAmp);
    FxBench::RunBlocks(state, *amp);
}
} // namespace

BENCHMARK(BM_AmpBlock)
    ->ArgsProduct({benchmark::CreateDenseRange(1, Engine::ModelFactory::kAmpIdCount - 1, 1), {0, 1}})
    ->ArgNames({"amp", "aa"})
    ->UseManualTime();
