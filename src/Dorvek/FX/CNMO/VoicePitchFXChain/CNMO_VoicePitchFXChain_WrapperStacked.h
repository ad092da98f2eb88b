#pragma once
// Wrappers whose voices are mixed with the lead (doubler, harmony): they run only on a mono
// input, into one output channel or a stereo pair.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperBase.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class WrapperStacked : public WrapperBase {
public:
    void DryWet(float x) noexcept
    {
        if (chain_)
            chain_->SetDryEff(x);
    }
    void Process(const float** in, float** out, int n) noexcept;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
