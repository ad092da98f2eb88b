/*
 * Converts between decibels and the scaled gain: with scale 0.5, 0 dB is stored as 0.5.
 */
#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"

#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

void AmpTrim::SetDb(float dB) noexcept { gain_ = TK::Utils::dB2Linear(dB) * scale_; }

float AmpTrim::Db() const noexcept { return TK::Utils::Linear2dB(gain_ / scale_); }

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
