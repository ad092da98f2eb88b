#pragma once
// Knob tapers shared by the amp models. Knob values arrive from the parameter catalogue
// as 0..1; the tapers below turn them into the values the circuit formulas expect.

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

// log2(10): an audio-taper pot at half travel gives a tenth.
constexpr float kAudioTaperPower = 3.321928f;

inline float Square(float x) noexcept { return x * x; }
inline float Cube(float x) noexcept { return x * x * x; }

// The same power written to double precision, as the bass controls of several amps raise
// their knob to it (it differs from the float one in the eighth digit).
constexpr double kAudioTaperPowerDouble = 3.3219281;

// Negative input is treated as 0 by every taper (a fractional power of a negative is NaN).
// x^3.321928 in float: gain, volume and sustain controls.
inline float AudioTaper(float x) noexcept { return std::pow(std::max(x, 0.0f), kAudioTaperPower); }
// x^3.321928 in double, the float power widened.
inline double AudioTaperD(double x) noexcept
{
    return std::pow(std::max(x, 0.0), static_cast<double>(kAudioTaperPower));
}
// x^3.3219281 in double: the bass controls' taper.
inline double DoubleAudioTaper(double x) noexcept { return std::pow(std::max(x, 0.0), kAudioTaperPowerDouble); }

// A centred knob u = 2x - 1 in -1..1 mapped to decibels with separate cut and boost ranges:
// cutDb·u below the centre, boostDb·u at and above it.
inline float CentredDb(float x, float cutDb, float boostDb) noexcept
{
    const float u = 2.0f * x - 1.0f;
    return u < 0.0f ? cutDb * u : boostDb * u;
}

// A gain that moves from `from` at w = 0 to `to` at w = 1.
inline float Blend(float from, float to, float w) noexcept { return from * (1.0f - w) + to * w; }

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
