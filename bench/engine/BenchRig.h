#pragma once
// The rig the engine benchmarks time: four stomps (overdrive, compressor, chorus, delay, or
// those of the live measurement), the
// high-gain amp "metalw" and the cabinet, optionally all bypassed or on another cabinet model,
// and with or without anti-aliased waveshapers (the overdrive's and the amp's six).

#include "Application/Sources/Engine/DspEngine.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

namespace BenchRig {

// Stomp indices, first to last: overdrive, compressor, chorus, delay.
inline constexpr int kStomps[4] = {3, 12, 6, 0};
// The full rig of the live measurement: compressor, overdrive, phaser, tape echo.
inline constexpr int kLiveStomps[4] = {12, 3, 8, 19};

inline void Prepare(DspEngine& engine, int blockFrames, bool bypassed, int cabinetModel = -1, bool antiAliased = true,
                    const int (&stomps)[4] = kStomps)
{
    namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
    namespace Cabinet = Vorn::Dorvek::FX::TWMO::Cabinet;
    engine.SetSampleRate(44100.0f);
    engine.DspSetMaxBufferSize(blockFrames);
    engine.SetInputHeldUntilMonitorSet(false);
    engine.SetInputHeldUntilUnmute(false);
    // Device 2 runs the shapers on the plain path (and keeps the cabinet's full quality).
    engine.DetectedDevice(static_cast<Vorn::Dorvek::FX::TWMO::Engine::DeviceModels::ID>(antiAliased ? 0 : 2));
    DspEngine::ChainLock lock(engine);
    for (int s = Chain::kSectionStomp1; s <= Chain::kSectionStomp4; ++s) {
        engine.DspSelectStompOrAmp(s, stomps[s - Chain::kSectionStomp1], true);
        for (int p = 0; p < engine.DspGetParametersCount(s); ++p)
            engine.DspSetParameter(s, p, engine.DspGetDefaultParameter(s, p));
        engine.DspSetParameter(s, engine.DspGetBypassParameterForEffectInSection(s), bypassed ? 1.0f : 0.0f);
        engine.SettleSection(s);
    }
    engine.DspSelectStompOrAmp(Chain::kSectionAmp, ProductCodes::IndexForAmpProductCode("metalw"), true);
    for (int p = 0; p < engine.DspGetParametersCount(Chain::kSectionAmp); ++p)
        engine.DspSetParameter(Chain::kSectionAmp, p, engine.DspGetDefaultParameter(Chain::kSectionAmp, p));
    engine.SettleSection(Chain::kSectionAmp);
    if (cabinetModel >= 0)
        if (auto* cabinet = engine.ModelIn<Cabinet::Module>(Chain::kSectionCabinet)) {
            cabinet->Quality(true);
            cabinet->Model(static_cast<Cabinet::Models>(cabinetModel));
        }
    engine.Bypass(Chain::kSectionAmp, bypassed);
    engine.Bypass(Chain::kSectionCabinet, bypassed);
}

} // namespace BenchRig
