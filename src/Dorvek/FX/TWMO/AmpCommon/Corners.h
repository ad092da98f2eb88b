#pragma once
// The analog prototypes the amp circuits share, each named by its topology and written in
// ascending powers of s for Load (AnalogPrototype.h). One argument order throughout: the
// corners in rad/s first (low to high), then the shape (dB, amplitude, Q), then the gain,
// which defaults to 1. Circuit-specific networks stay beside their model.

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

// The pre-warped corner in rad/s: 2π·PreWarpFreq(f, fs).
inline double Omega(float f, float fs) noexcept { return 2.0 * std::numbers::pi * TK::Utils::PreWarpFreq(f, fs); }

// H(s) = gain·ω/(s + ω).
inline Analog1 OnePoleLowPass(double w, double gain = 1.0) noexcept
{
    Analog1 p;
    p.B[0] = gain * w;
    p.A[0] = w, p.A[1] = 1.0;
    return p;
}

// H(s) = gain·s/(s + ω).
inline Analog1 OnePoleHighPass(double w, double gain = 1.0) noexcept
{
    Analog1 p;
    p.B[1] = gain;
    p.A[0] = w, p.A[1] = 1.0;
    return p;
}

// H(s) = gain·(s + zero)/(s + pole): a first-order shelf from gain·zero/pole at DC to gain
// at high frequencies.
inline Analog1 ZeroPoleShelf(double zero, double pole, double gain = 1.0) noexcept
{
    Analog1 p;
    p.B[0] = gain * zero, p.B[1] = gain;
    p.A[0] = pole, p.A[1] = 1.0;
    return p;
}

// H(s) = gain·ω2·s/((s + ω1)(s + ω2)): high-pass at ω1 and low-pass at ω2 in series.
inline Analog2 TwoPoleBandPass(double w1, double w2, double gain = 1.0) noexcept
{
    Analog2 p;
    p.B[1] = gain * w2;
    p.A[0] = w1 * w2, p.A[1] = w1 + w2, p.A[2] = 1.0;
    return p;
}

// H(s) = gain·(s + 2π·zeroHz)/(s + 2π·poleHz), by the toolkit's zero/pole designer.
template <class Section>
void LoadZeroPole(Section& f, float zeroHz, float poleHz, float gain, float fs) noexcept
{
    float b[2], a[1];
    TK::Filter::BilinearZP(b, a, zeroHz, poleHz, gain, fs);
    f.SetCoeffsZ(b[0], b[1], a[0]);
}

// H(s) = (1 + A/(q·ω)·s + s²/ω²)/(1 + s/(A·q·ω) + s²/ω²): A² at ω, unity far from it.
inline Analog2 AnalogPeakOfAmplitude(double w, double a, double q) noexcept
{
    Analog2 p;
    p.B[0] = 1.0, p.B[1] = a / (q * w), p.B[2] = 1.0 / (w * w);
    p.A[0] = 1.0, p.A[1] = 1.0 / (a * q * w), p.A[2] = 1.0 / (w * w);
    return p;
}

// The same peak by its level: A = 10^(dB/40), so dB2Linear(dB) at ω.
inline Analog2 AnalogPeak(double w, double dB, double q) noexcept
{
    return AnalogPeakOfAmplitude(w, std::pow(10.0, dB / 40.0), q);
}

// H(s) = (ω·A + A²·s)/(ω·A + s), A = 10^(dB/40): a first-order shelf from unity at DC to
// dB2Linear(dB) at high frequencies.
inline Analog1 AnalogHighShelf1(double w, double dB) noexcept
{
    const double a = std::pow(10.0, dB / 40.0);
    Analog1 p;
    p.B[0] = w * a, p.B[1] = a * a;
    p.A[0] = w * a, p.A[1] = 1.0;
    return p;
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
