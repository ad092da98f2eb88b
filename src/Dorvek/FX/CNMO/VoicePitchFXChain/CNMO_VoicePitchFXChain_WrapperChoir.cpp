/*
 * Forwards harmony controls to the shared chain and drops what it cannot use, including calls made
 * before a chain is set. Voice setters check the index first, while scale and key are checked
 * against the panel's ranges, and audio goes through the inherited Process.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperChoir.h"

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperPitchFix.h"
#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

void WrapperChoir::VoiceEnable(unsigned voice, bool on) noexcept
{
    // A negative index cast to unsigned becomes huge, so this one comparison refuses it too.
    if (chain_ && voice < Module::kBackVoices)
        chain_->VoiceEnable(static_cast<int>(voice), on);
}

void WrapperChoir::VoiceVolume(unsigned voice, float level) noexcept
{
    if (chain_ && voice < Module::kBackVoices)
        chain_->SetVoiceLevel(static_cast<int>(voice), level);
}

void WrapperChoir::VoicePan(unsigned voice, float pan) noexcept
{
    if (chain_ && voice < Module::kBackVoices)
        chain_->SetVoicePan(static_cast<int>(voice), pan);
}

void WrapperChoir::VoiceInterval(unsigned voice, int steps) noexcept
{
    if (chain_ && voice < Module::kBackVoices)
        chain_->SetVoiceInterval(static_cast<int>(voice), steps);
}

void WrapperChoir::Scale(int scale) noexcept
{
    if (const int s = ChainScaleOf(scale); chain_ && s >= 0)
        chain_->SetScale(s);
}

void WrapperChoir::Key(int key) noexcept
{
    // Out-of-range keys leave the chain's key as it was, whereas WrapperPitchFix turns keys above
    // 11 into 0.
    if (chain_ && key >= 0 && key <= 11)
        chain_->SetKey(key);
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

TONEWELL_REGISTER_VOCAL_STOMP(25, 4, Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperChoir)
