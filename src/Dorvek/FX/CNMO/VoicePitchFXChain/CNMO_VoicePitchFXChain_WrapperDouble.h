#pragma once
// Doubler stomp: voices an octave down, at the same pitch and an octave up, each delayed.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperStacked.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class WrapperDouble : public WrapperStacked {
public:
    // 0: all three voices, 1, 2, 3: voice 0, 1 or 2 alone.
    void Mode(int mode) noexcept;
    void Volume(float level) noexcept;
    void Pan(float pan) noexcept;
    void Delay(float ms) noexcept;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
