/*
 * Drives the chain's three back voices as one doubler: volume, pan and delay go to all of them
 * alike, and only the mode tells them apart. Audio runs through the inherited Process.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperDouble.h"

#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

void WrapperDouble::Mode(int mode) noexcept
{
    if (!chain_ || mode < 0 || mode > 3)
        return;
    // Writes every voice, so the previous mode leaves nothing switched on; mode 2 enables voice 1
    // and disables 0 and 2.
    for (int v = 0; v < Module::kBackVoices; ++v)
        chain_->VoiceEnable(v, mode == 0 || mode == v + 1);
}

void WrapperDouble::Volume(float level) noexcept
{
    for (int v = 0; chain_ && v < Module::kBackVoices; ++v)
        chain_->SetVoiceLevel(v, level);
}

void WrapperDouble::Pan(float pan) noexcept
{
    for (int v = 0; chain_ && v < Module::kBackVoices; ++v)
        chain_->SetVoicePan(v, pan);
}

void WrapperDouble::Delay(float ms) noexcept
{
    for (int v = 0; chain_ && v < Module::kBackVoices; ++v)
        chain_->SetVoiceDelay(v, ms);
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

TONEWELL_REGISTER_VOCAL_STOMP(24, 3, Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperDouble)
