#pragma once
// The two tuner models as the facade reaches them; null when their section holds another
// model (or none).

#include "Application/Sources/Engine/DspEngine.h"
#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

namespace KelvoAppEngineModels {

inline Vorn::Dorvek::FX::TWMO::Tuner::Module* BasicTuner(const DspEngine& engine)
{
    return engine.ModelIn<Vorn::Dorvek::FX::TWMO::Tuner::Module>(Vorn::Dorvek::FX::TWMO::Engine::kSectionTuner);
}

inline Vorn::Dorvek::FX::TWMO::TunerFine::Module* FineTuner(const DspEngine& engine)
{
    return engine.ModelIn<Vorn::Dorvek::FX::TWMO::TunerFine::Module>(Vorn::Dorvek::FX::TWMO::Engine::kSectionTunerFine);
}

} // namespace KelvoAppEngineModels
