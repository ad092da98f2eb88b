#pragma once
// The two tuner models as the facade reaches them: the section's proxy cast to the model
// it holds, or null when the section holds another model (or none).

#include "Application/Sources/Engine/DspEngine.h"
#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

namespace KelvoAppEngineModels {

template <class Model>
Model* InSection(const DspEngine& engine, int section)
{
    using Vorn::Dorvek::FX::TWMO::Engine::ProxyImpl;
    auto* proxy = dynamic_cast<ProxyImpl<Model>*>(engine.SectionProxy(section));
    return proxy ? proxy->Model() : nullptr;
}

inline Vorn::Dorvek::FX::TWMO::Tuner::Module* BasicTuner(const DspEngine& engine)
{
    return InSection<Vorn::Dorvek::FX::TWMO::Tuner::Module>(engine, 0);
}

inline Vorn::Dorvek::FX::TWMO::TunerFine::Module* FineTuner(const DspEngine& engine)
{
    return InSection<Vorn::Dorvek::FX::TWMO::TunerFine::Module>(engine, 7);
}

} // namespace KelvoAppEngineModels
