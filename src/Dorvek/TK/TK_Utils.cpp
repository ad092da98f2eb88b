/*
 * Stateless conversions on the standard math functions; PreWarpFreq is the one that limits its
 * argument first.
 */
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::TK {

float Utils::Linear2dB(float x) noexcept { return 20.0f * std::log10(x); }

float Utils::dB2Linear(float dB) noexcept { return std::pow(10.0f, dB * 0.05f); }

float Utils::PotentiomerLogA(float x, float power) noexcept { return std::pow(x, power); }

float Utils::PreWarpFreq(float f, float fs) noexcept
{
    const float highest = 0.45f * fs;
    // The negated test also turns NaN into 0. The cap keeps the tangent's argument at 0.45·π or
    // less, short of its pole at π/2.
    if (!(f > 0.0f))
        f = 0.0f;
    else if (f >= highest)
        f = highest;
    constexpr float pi = std::numbers::pi_v<float>;
    return fs / pi * std::tan(pi * f / fs);
}

} // namespace Vorn::Dorvek::TK
