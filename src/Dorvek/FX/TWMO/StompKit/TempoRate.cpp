/*
 * Converts a note length in samples into an LFO rate with a lower bound.
 */
#include "Dorvek/FX/TWMO/StompKit/TempoRate.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::StompKit {

float TempoRateHz(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet, float fs, float minimumHz,
                  float currentHz) noexcept
{
    if (!(bpm > 0.0f) || !std::isfinite(bpm) || !(fs > 0.0f))
        return currentHz;
    // 24000 samples at 48000 Hz give 2 Hz; a zero length gives infinity, rejected below.
    const float rate = fs / TK::BPM::CalcDelayInSamples(bpm, division, tuplet, fs);
    return std::isfinite(rate) ? std::max(minimumHz, rate) : currentHz;
}

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
