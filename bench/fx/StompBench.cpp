// Every registered stomp, one row per stomp id: the cost of a 128-frame block at
// 44.1 kHz in the chain's first stomp section, mean and worst block; "/aa" rows run the
// drives' waveshapers anti-aliased (a full-quality device), the others without.

#include "ModelBench.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"

#include <string>

namespace {

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;

void StompBlock(benchmark::State& state, int id, bool antiAliased)
{
    Engine::Module engine;
    // Device 2 is one of those whose models run without the shapers' quality.
    engine.DetectedDevice(static_cast<Engine::DeviceModels::ID>(antiAliased ? 0 : 2));
    engine.SetMaxBufferSize(FxBench::kBlockFrames);
    engine.SetSampleRate(FxBench::kSampleRate);
    engine.SelectStomp(Engine::kSectionStomp1, static_cast<Engine::Stomps>(id));
    Engine::DorvekWrapper* stomp = engine.SectionWrapper(Engine::kSectionStomp1);
    if (!stomp) {
        state.SkipWithError("the chain left the section empty");
        return;
    }
    FxBench::RunBlocks(state, *stomp);
}

void RegisterStompBenchmarks()
{
    for (int id : Engine::ModelFactory::RegisteredStompIds())
        for (bool antiAliased : {false, true})
            benchmark::RegisterBenchmark(("StompBlock/" + std::to_string(id) + (antiAliased ? "/aa" : "")).c_str(),
                                         StompBlock, id, antiAliased)
                ->UseManualTime();
}

[[maybe_unused]] const bool kRegistered = FxBench::DeferRegistration(&RegisterStompBenchmarks);

} // namespace
