/*
 * Supplies two fixed first-order filters and the knob-dependent third-order tone stack, with
 * coefficients in ascending powers of s.
 */
#include "Dorvek/FX/TWMO/AmpCommon/CleanComboSections.h"

#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

void DesignCleanComboInputShelf(TK::Filter::FilterOrder1& f, float fs) noexcept
{
    // g is about 3.1623, and 3.1623 · 45.932835 is about 145.25, which cancels the pole term at
    // DC.
    const float g = TK::Utils::dB2Linear(10.0f);
    f.SetCoeffsS(g * 45.932835f, g, 145.25238f, 1.0f, fs);
}

void DesignCleanComboHighPass(TK::Filter::FilterOrder1& f, float fs) noexcept
{
    f.SetCoeffsS(0.0f, 1.0f, 534.07074f, 1.0f, fs);
}

Analog3 CleanComboToneStack(double l, double m, double t) noexcept
{
    Analog3 p;
    p.B[0] = 0.0;
    p.B[1] = 0.0250625 * l + 0.0014725 * m + 6.2500003e-05 * t;
    p.B[2] = 2.48125e-06 * l + 1.28625e-07 * m + 9.1875e-07 * t + 1.1779375e-05 * l * m;
    // At t = 1 this equals A[3], so for l above 0 the highest frequencies pass at unity; at l = 0
    // both cubic terms vanish.
    p.B[3] = 1.028125e-09 * l * m + 7.3437501e-09 * l * t;
    p.A[0] = 1.0;
    p.A[1] = 0.0147625 + 0.0250625 * l + 0.0014725 * m;
    p.A[2] = 9.1875e-07 + 0.00011998125 * l + 1.28625e-07 * m + 1.1779375e-05 * l * m;
    p.A[3] = 7.3437501e-09 * l + 1.028125e-09 * l * m;
    return p;
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
