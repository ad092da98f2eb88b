/*
 * Divides the seconds in a minute, stretched or shortened by the tuplet, by the number of such
 * notes in a minute.
 */
#include "Dorvek/TK/TK_BPM.h"

#include <algorithm>

namespace Vorn::Dorvek::TK {

float BPM::CalcDelayInSeconds(float bpm, TimeDivision d, Tuplet t) noexcept
{
    static constexpr float scDivisionFactors[] = {8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f};
    if (!(bpm > 0.0f)) // also NaN: no tempo, no delay
        return 0.0f;
    const float numerator = t == kDotted ? 90.0f : t == kTriplet ? 40.0f : 60.0f;
    const int index = std::clamp(static_cast<int>(d), 0, 5);
    // A dotted eighth at 120 BPM gives 90 / (120 · 2) = 0.375 s.
    return numerator / (bpm * scDivisionFactors[index]);
}

float BPM::CalcDelayInSamples(float bpm, TimeDivision d, Tuplet t, float fs) noexcept
{
    return fs * CalcDelayInSeconds(bpm, d, t);
}

} // namespace Vorn::Dorvek::TK
