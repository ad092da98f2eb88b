/*
 * Designs a fixed high shelf when the sample rate is set after Initialize, and clears the filter's
 * state when the switch goes off, so that switching on again does not start from old samples.
 */
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraHi.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

void UltraHi::Initialize()
{
    filter_.Initialize();
    life_.Initialized();
}

void UltraHi::Deinitialize()
{
    filter_.Deinitialize();
    life_.Deinitialized();
}

void UltraHi::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (life_.IsInitialised())
        TWMO::AmpCommon::DesignHighShelfMitra(filter_, 1.0f, 10.0f, 3850.0f, fs);
}

void UltraHi::UltraHiActive(bool on)
{
    active_ = on;
    if (!on && life_.IsInitialised())
        filter_.Reset();
}

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq
