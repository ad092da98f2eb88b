/*
 * Picks the chain's stereo or mono rendering from the channel counts given to Initialize; without
 * one input channel the output stays unwritten.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperStacked.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

void WrapperStacked::Process(const float** in, float** out, int n) noexcept
{
    if (!chain_ || inChannels_ != 1)
        return;
    if (outChannels_ == 2)
        ProcessInPieces(*chain_, in[0], out[0], out[1], n);
    else
        ProcessInPieces(*chain_, in[0], out[0], n);
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain
