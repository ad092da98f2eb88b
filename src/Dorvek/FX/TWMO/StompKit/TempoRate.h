#pragma once
// Tempo-synchronised LFO rates: one LFO period per note value.

#include "Dorvek/TK/TK_BPM.h"

namespace Vorn::Dorvek::FX::TWMO::StompKit {

// The rate in Hz of one period per note value at bpm, never below minimumHz. A tempo that
// is not a positive number gives no note length, so the rate in force (currentHz) stays.
float TempoRateHz(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet, float fs, float minimumHz,
                  float currentHz) noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
