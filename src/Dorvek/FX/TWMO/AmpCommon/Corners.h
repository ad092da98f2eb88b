#pragma once
// Small analog building blocks that several amp circuits share: a pre-warped corner in
// rad/s, a one-pole low-pass, a zero/pole section loaded straight into a filter, and the
// analog peak used for the fixed and presence-driven peaks.

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

// 2π·PreWarpFreq(f, fs).
inline double Omega(float f, float fs) noexcept
{
    return 2.0 * std::numbers::pi * TK::Utils::PreWarpFreq(f, fs);
}

// gain·ω/(s + ω).
inline Analog1 OnePoleLowPass(double w, double gain = 1.0) noexcept
{
    Analog1 p;
    p.B[0] = gain * w;
    p.A[0] = w, p.A[1] = 1.0;
    return p;
}

// gain·(s + 2π·zeroHz)/(s + 2π·poleHz).
template <class Section>
void LoadZeroPole(Section& f, float zeroHz, float poleHz, float gain, float fs) noexcept
{
    float b[2], a[1];
    TK::Filter::BilinearZP(b, a, zeroHz, poleHz, gain, fs);
    f.SetCoeffsZ(b[0], b[1], a[0]);
}

// (1 + A/(q·ω)·s + s²/ω²)/(1 + s/(A·q·ω) + s²/ω²), A = 10^(dB/40): dB2Linear(dB) at ω, unity
// far from it.
inline Analog2 AnalogPeak(double w, double dB, double q) noexcept
{
    const double a = std::pow(10.0, dB / 40.0);
    Analog2 p;
    p.B[0] = 1.0, p.B[1] = a / (q * w), p.B[2] = 1.0 / (w * w);
    p.A[0] = 1.0, p.A[1] = 1.0 / (a * q * w), p.A[2] = 1.0 / (w * w);
    return p;
}

// First-order shelf from unity at DC to dB2Linear(dB) at high frequencies, A = 10^(dB/40):
// (ω·A + A²·s)/(ω·A + s).
inline Analog1 AnalogHighShelf1(double w, double dB) noexcept
{
    const double a = std::pow(10.0, dB / 40.0);
    Analog1 p;
    p.B[0] = w * a, p.B[1] = a * a;
    p.A[0] = w * a, p.A[1] = 1.0;
    return p;
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
