#pragma once
// Sections that two clean combos share: their input shelf, their 85 Hz high-pass and their
// passive bass/mid/treble stack (l and m arrive squared, t linear).

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

// g·(s + 45.932835)/(s + 145.25238), g = 10^(10/20): unity at DC, +10 dB above about 23 Hz.
void DesignCleanComboInputShelf(TK::Filter::FilterOrder1& f, float fs) noexcept;
// s/(s + 534.07074): 85 Hz.
void DesignCleanComboHighPass(TK::Filter::FilterOrder1& f, float fs) noexcept;
Analog3 CleanComboToneStack(double l, double m, double t) noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
