#pragma once
// Analog sections of the amp circuits (ascending powers of s, evaluated in double) turned
// into digital filter sections by the bilinear transform (K = 2·fs, no pre-warping).
//
// Two guards keep knob ends from leaving a section on the edge of stability:
// - A denominator whose top coefficient vanishes (a tone stack or volume network at a pot
//   end) would put a pole on z = -1, where it rings at half the sample rate and the clippers
//   behind amplify it. The top coefficient is raised so that root sits no higher than
//   kFarPoleLimit·K in the s-plane; the bilinear image is then a pole at about -0.98, which
//   dies away by 60 dB within 8 ms, while the response moves by a few hundredths of a dB
//   at 10 kHz and less below.
// - A numerator that is all zero (a volume at 0) gives an all-zero section, so the output
//   is silent from the next sample whatever state the section held.

#include "Dorvek/TK/Filter/TK_Filter.h"

#include <cstddef>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

// Highest analog pole frequency, in units of K = 2·fs, that a designed section keeps.
constexpr double kFarPoleLimit = 100.0;

template <int N>
struct Analog {
    double B[std::size_t{N} + 1] = {}; // numerator, B[0] + B[1]·s + ...
    double A[std::size_t{N} + 1] = {}; // denominator
};

using Analog1 = Analog<1>;
using Analog2 = Analog<2>;
using Analog3 = Analog<3>;
using Analog4 = Analog<4>;

// Applies both guards to a prototype; returns false when its numerator is all zero.
template <int N>
bool Condition(Analog<N>& p, double fs) noexcept
{
    const double k = 2.0 * fs;
    const double below = p.A[N - 1] < 0.0 ? -p.A[N - 1] : p.A[N - 1];
    const double top = p.A[N] < 0.0 ? -p.A[N] : p.A[N];
    if (top * kFarPoleLimit * k < below) {
        // The sign of the next coefficient keeps the root in the left half-plane, also when
        // rounding left the vanishing coefficient a hair on the other side of 0.
        const double raised = below / (kFarPoleLimit * k);
        p.A[N] = p.A[N - 1] < 0.0 ? -raised : raised;
    }
    for (double b : p.B)
        if (b != 0.0)
            return true;
    return false;
}

// Digital coefficients b[0..N], a[1..N] (a0 = 1) of a conditioned prototype.
void Digitise(Analog1 p, double fs, float (&b)[2], float (&a)[1]) noexcept;
void Digitise(Analog2 p, double fs, float (&b)[3], float (&a)[2]) noexcept;
void Digitise(Analog3 p, double fs, float (&b)[4], float (&a)[3]) noexcept;
void Digitise(Analog4 p, double fs, float (&b)[5], float (&a)[4]) noexcept;

// Loads a prototype into a section; every overload applies the guards above.
void Load(TK::Filter::FilterOrder1& f, const Analog1& p, double fs) noexcept;
void Load(TK::Filter::FilterOrder1_NEON& f, const Analog1& p, double fs) noexcept;
void Load(TK::Filter::FilterOrder2& f, const Analog2& p, double fs) noexcept;
void Load(TK::Filter::FilterOrder2_NEON& f, const Analog2& p, double fs) noexcept;
void Load(TK::Filter::FilterOrder3& f, const Analog3& p, double fs) noexcept;
void Load(TK::Filter::FilterOrder3_NEON& f, const Analog3& p, double fs) noexcept;
void Load(TK::Filter::FilterOrder4_NEON& f, const Analog4& p, double fs) noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
