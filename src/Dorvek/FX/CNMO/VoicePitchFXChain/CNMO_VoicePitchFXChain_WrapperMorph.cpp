/*
 * Hands the pitch and formant wrapper to the vocal stomp registration macro.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperMorph.h"

#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"

TONEWELL_REGISTER_VOCAL_STOMP(23, 2, Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperMorph)
