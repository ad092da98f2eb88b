/*
 * Turns the correction panel's choices into chain settings and runs mono audio through the chain
 * in pieces. ChainScaleOf also serves the harmony wrapper, so a change to its table affects both
 * stomps.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperPitchFix.h"

#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

int ChainScaleOf(int panelScale) noexcept
{
    // Indexed by panel number, giving the chain's own number: panel 1 (major) gives 0 and panel 0
    // (chromatic) gives 7.
    static constexpr int kChainScale[] = {7, 0, 5, 1, 2, 3, 4, 6, AutoTunerDefines::kScaleOff};
    return panelScale >= 0 && panelScale < 9 ? kChainScale[panelScale] : -1;
}

void WrapperPitchFix::Mode(int mode) noexcept
{
    static constexpr float kTrackingMs[] = {750.0f, 300.0f, 1.0f};
    // Checked before kTrackingMs is indexed; a refused mode changes neither tracking nor accuracy.
    if (!chain_ || mode < 0 || mode > 2)
        return;
    chain_->SetTracking(kTrackingMs[mode]);
    chain_->SetAccuracy(1.0f);
}

void WrapperPitchFix::Scale(int scale) noexcept
{
    if (const int s = ChainScaleOf(scale); chain_ && s >= 0)
        chain_->SetScale(s);
}

void WrapperPitchFix::Key(int key) noexcept
{
    if (chain_)
        chain_->SetKey(key > 11 ? 0 : key);
}

void WrapperPitchFix::Process(const float** in, float** out, int n) noexcept
{
    if (chain_)
        ProcessInPieces(*chain_, in[0], out[0], n);
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

TONEWELL_REGISTER_VOCAL_STOMP(22, 1, Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperPitchFix)
