#pragma once
// Harmony stomp: three voices a number of scale steps from the sung note.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperStacked.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class WrapperChoir : public WrapperStacked {
public:
    void VoiceEnable(unsigned voice, bool on) noexcept;
    void VoiceVolume(unsigned voice, float level) noexcept;
    void VoicePan(unsigned voice, float pan) noexcept;
    void VoiceInterval(unsigned voice, int steps) noexcept;
    // The panels' scale list (see ChainScaleOf).
    void Scale(int scale) noexcept;
    // 0 … 11; other values are ignored.
    void Key(int key) noexcept;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
