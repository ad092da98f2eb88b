#pragma once
// Pitch correction stomp: corrects the voice towards the notes of a key and scale.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperBase.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

// The stomp panels' scale list: 0 chromatic, 1 major, 2 natural minor, 3 Dorian,
// 4 Phrygian, 5 Lydian, 6 Mixolydian, 7 Locrian, 8 off. Other values give -1 (ignored).
int ChainScaleOf(int panelScale) noexcept;

class WrapperPitchFix : public WrapperBase {
public:
    // 0, 1, 2: tracking 750, 300, 1 ms; each sets full accuracy.
    void Mode(int mode) noexcept;
    void Scale(int scale) noexcept;
    // Values above 11 set key 0.
    void Key(int key) noexcept;
    float Correction() const noexcept { return chain_ ? chain_->GetCorrectionCents() : 0.0f; }

    void Process(const float** in, float** out, int n) noexcept;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
