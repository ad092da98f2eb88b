/*
 * Conditions analog prototypes in double precision, narrows them to float and loads the result
 * into filter sections. Most Load overloads go through Digitise and hand over finished digital
 * coefficients; the plain third-order section takes the conditioned analog ones instead.
 * Prototypes are conditioned on a copy, so the caller's stays as it was.
 */
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

namespace Filter = TK::Filter;

namespace {
// N must be given explicitly, since it cannot be deduced from the bound N + 1; narrowing happens
// here, after the guards have run in double.
template <int N>
float F(const double (&c)[std::size_t{N} + 1], int k) noexcept
{
    return static_cast<float>(c[k]);
}

// Clears the feedback coefficients along with the numerator, because feedback left in place could
// keep old output circulating.
template <std::size_t Nb, std::size_t Na>
void Zero(float (&b)[Nb], float (&a)[Na]) noexcept
{
    for (float& v : b)
        v = 0.0f;
    for (float& v : a)
        v = 0.0f;
}
} // namespace

void Digitise(Analog1 p, double fs, float (&b)[2], float (&a)[1]) noexcept
{
    // At fs = 48000, K is 96000, so a denominator {1, 0} becomes {1, 1.04e-7}: 1 / (100 * 96000).
    // The bilinear pole then lies at -(1 - 0.01) / (1 + 0.01), about -0.98, instead of on -1.
    if (!Condition(p, fs))
        return Zero(b, a);
    Filter::Bilinear(b, a, F<1>(p.B, 0), F<1>(p.B, 1), F<1>(p.A, 0), F<1>(p.A, 1), static_cast<float>(fs));
}

void Digitise(Analog2 p, double fs, float (&b)[3], float (&a)[2]) noexcept
{
    if (!Condition(p, fs))
        return Zero(b, a);
    Filter::Bilinear(b, a, F<2>(p.B, 0), F<2>(p.B, 1), F<2>(p.B, 2), F<2>(p.A, 0), F<2>(p.A, 1), F<2>(p.A, 2),
                     static_cast<float>(fs));
}

void Digitise(Analog3 p, double fs, float (&b)[4], float (&a)[3]) noexcept
{
    if (!Condition(p, fs))
        return Zero(b, a);
    Filter::Bilinear(b, a, F<3>(p.B, 0), F<3>(p.B, 1), F<3>(p.B, 2), F<3>(p.B, 3), F<3>(p.A, 0), F<3>(p.A, 1),
                     F<3>(p.A, 2), F<3>(p.A, 3), static_cast<float>(fs));
}

void Digitise(Analog4 p, double fs, float (&b)[5], float (&a)[4]) noexcept
{
    if (!Condition(p, fs))
        return Zero(b, a);
    Filter::Bilinear(b, a, F<4>(p.B, 0), F<4>(p.B, 1), F<4>(p.B, 2), F<4>(p.B, 3), F<4>(p.B, 4), F<4>(p.A, 0),
                     F<4>(p.A, 1), F<4>(p.A, 2), F<4>(p.A, 3), F<4>(p.A, 4), static_cast<float>(fs));
}

// A template because the plain and NEON sections are unrelated arguments here but take the same
// SetCoeffsZ call.
template <class Section>
static void Load1(Section& f, const Analog1& p, double fs) noexcept
{
    float b[2], a[1];
    Digitise(p, fs, b, a);
    f.SetCoeffsZ(b[0], b[1], a[0]);
}

template <class Section>
static void Load2(Section& f, const Analog2& p, double fs) noexcept
{
    float b[3], a[2];
    Digitise(p, fs, b, a);
    f.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Load(Filter::FilterOrder1& f, const Analog1& p, double fs) noexcept { Load1(f, p, fs); }
void Load(Filter::FilterOrder1_NEON& f, const Analog1& p, double fs) noexcept { Load1(f, p, fs); }
void Load(Filter::FilterOrder2& f, const Analog2& p, double fs) noexcept { Load2(f, p, fs); }
void Load(Filter::FilterOrder2_NEON& f, const Analog2& p, double fs) noexcept { Load2(f, p, fs); }

void Load(Filter::FilterOrder3& f, const Analog3& p, double fs) noexcept
{
    // The plain third-order section designs from the analog form itself.
    Analog3 c = p;
    // Called for its change to the denominator; the result is not needed, as an all-zero numerator
    // is passed on as zeros.
    Condition(c, fs);
    f.SetCoeffsS(F<3>(c.B, 0), F<3>(c.B, 1), F<3>(c.B, 2), F<3>(c.B, 3), F<3>(c.A, 0), F<3>(c.A, 1), F<3>(c.A, 2),
                 F<3>(c.A, 3), static_cast<float>(fs));
}

void Load(Filter::FilterOrder3_NEON& f, const Analog3& p, double fs) noexcept
{
    // Unlike the plain third-order section, this one receives digital coefficients, so the
    // transform is done by Digitise.
    float b[4], a[3];
    Digitise(p, fs, b, a);
    f.SetCoeffsZ(b[0], b[1], b[2], b[3], a[0], a[1], a[2]);
}

void Load(Filter::FilterOrder4_NEON& f, const Analog4& p, double fs) noexcept
{
    float b[5], a[4];
    Digitise(p, fs, b, a);
    f.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
