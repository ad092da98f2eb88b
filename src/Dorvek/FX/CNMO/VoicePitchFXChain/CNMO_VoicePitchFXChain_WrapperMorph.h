#pragma once
// Pitch and formant shift stomp.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperBase.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class WrapperMorph : public WrapperBase {
public:
    // 0 … 1: formant shift from -12 to +12 semitones (0.5 = none).
    void X(float x) noexcept
    {
        if (chain_)
            chain_->SetFormantShift(24.0f * x - 12.0f);
    }
    // Pitch shift in whole semitones.
    void Y(int semitones) noexcept
    {
        if (chain_)
            chain_->SetPitchShift(static_cast<float>(semitones));
    }
    void Process(const float** in, float** out, int n) noexcept
    {
        if (chain_)
            ProcessInPieces(*chain_, in[0], out[0], n);
    }
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
