#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraHi.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

void UltraHi::Initialize()
{
    filter_.Initialize();
    initialized_ = true;
}

void UltraHi::Deinitialize()
{
    filter_.Deinitialize();
    initialized_ = false;
}

void UltraHi::SetSampleRate(float fs)
{
    sampleRate_ = fs;
    if (initialized_)
        TWMO::AmpCommon::DesignHighShelfMitra(filter_, 1.0f, 10.0f, 3850.0f, fs);
}

void UltraHi::UltraHiActive(bool on)
{
    active_ = on;
    if (!on && initialized_)
        filter_.Reset();
}

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq
