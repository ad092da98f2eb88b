/*
 * Computes filter coefficients without keeping any state: each designer writes straight into the
 * caller's b and a arrays. Designs given as analog polynomials, or as zeros and poles in Hz, are
 * put in ascending powers of s and go through BilinearN. The cookbook shapes take their angle from
 * CookbookAngle and end in Normalise, while the Mitra shelves and the Butterworth low-pass
 * evaluate closed forms directly in z.
 */
#include "Dorvek/TK/Filter/TK_FilterDesigners.h"

#include "Dorvek/TK/TK_Utils.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace Vorn::Dorvek::TK::Filter {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Bilinear transform of an order-N polynomial ratio, s = K·(1 − z⁻¹)/(1 + z⁻¹), K = 2·fs.
// After multiplying through by (1 + z⁻¹)^N, the z⁻ʲ coefficient of each side is
// Σ_k C_k·K^k·c(k, j), c(k, j) being the z⁻ʲ coefficient of (1 − z⁻¹)^k·(1 + z⁻¹)^(N−k).
// Worked in double precision: K^4 terms meet small analog coefficients.
template <int N>
void BilinearN(float* b, float* a, const double* B, const double* A, double fs) noexcept
{
    const double K = 2.0 * fs;
    constexpr std::size_t terms = std::size_t{N} + 1;
    double num[terms] = {}, den[terms] = {};
    double Kk = 1.0;
    for (int k = 0; k <= N; ++k) {
        double c[terms] = {1.0};
        for (int m = 0; m < N; ++m) { // multiply by (1 − z⁻¹) k times, then (1 + z⁻¹)
            const double sign = m < k ? -1.0 : 1.0;
            // Going down in j reads c[j - 1] before it changes, so the product forms in place.
            for (int j = N; j > 0; --j)
                c[j] += sign * c[j - 1];
        }
        for (int j = 0; j <= N; ++j) {
            num[j] += B[k] * Kk * c[j];
            den[j] += A[k] * Kk * c[j];
        }
        Kk *= K;
    }
    // den[0] is the analog denominator at s = K and must not be zero. Dividing by it makes a0
    // equal to 1, which is why only a1 onwards is stored.
    const double D = den[0];
    for (int j = 0; j <= N; ++j)
        b[j] = static_cast<float>(num[j] / D);
    for (int j = 1; j <= N; ++j)
        a[j - 1] = static_cast<float>(den[j] / D);
}

// Single-precision sine and cosine by Taylor series on the angle folded into [0, π/2]
// (the cookbook designs use these, not the library functions).
struct SinCos {
    float sin;
    float cos;
};

SinCos PolySinCos(float x) noexcept
{
    constexpr float pi = 3.1415927f;
    constexpr float twoPi = 6.2831855f;
    float cosSign = 1.0f, sinSign = 1.0f;
    const float m = std::fabs(x);
    float t;
    // The fold uses the symmetries of one full turn. At 18 kHz and fs = 48 kHz, x = 2.356 gives t
    // = 0.785 and cosSign = −1, so the sine is 0.707 and the cosine −0.707.
    if (m < 1.5707964f) {
        t = m;
    } else if (m < 3.1415927f) {
        t = pi - m;
        cosSign = -1.0f;
    } else if (m < 4.712389f) {
        t = m - pi;
        cosSign = -1.0f;
        sinSign = -1.0f;
    } else {
        t = twoPi - m;
        sinSign = -1.0f;
    }
    if (x < 0.0f)
        sinSign = -sinSign;
    // At t = π/2 the first cosine term left out is about 5e-7, and the sine's is smaller still.
    const float t2 = t * t;
    const float c =
        1.0f + t2 * (-1.0f / 2.0f +
                     t2 * (1.0f / 24.0f + t2 * (-1.0f / 720.0f + t2 * (1.0f / 40320.0f + t2 * (-1.0f / 3628800.0f)))));
    const float s =
        t * (1.0f +
             t2 * (-1.0f / 6.0f + t2 * (1.0f / 120.0f + t2 * (-1.0f / 5040.0f +
                                                              t2 * (1.0f / 362880.0f + t2 * (-1.0f / 39916800.0f))))));
    return {sinSign * s, cosSign * c};
}

SinCos CookbookAngle(float fc, float fs) noexcept { return PolySinCos(2.0f * std::numbers::pi_v<float> * fc / fs); }

// Divides by a0 and applies the leading gain to the numerator.
void Normalise(float (&b)[3], float (&a)[2], float gain, float b0, float b1, float b2, float a0, float a1,
               float a2) noexcept
{
    b[0] = b0 / a0 * gain;
    b[1] = b1 / a0 * gain;
    b[2] = b2 / a0 * gain;
    a[0] = a1 / a0;
    a[1] = a2 / a0;
}

float ShelfAlpha(float sinW0, float A, float S) noexcept
{
    // S in (0, 1] keeps the root's argument at 2 or more; S = 1 reduces the result to sinW0 / √2.
    // A larger S can turn the argument negative and give NaN.
    return sinW0 / 2.0f * std::sqrt((A + 1.0f / A) * (1.0f / S - 1.0f) + 2.0f);
}

} // namespace

void Bilinear(float (&b)[2], float (&a)[1], float B0, float B1, float A0, float A1, float fs) noexcept
{
    // For order 1 this works out to b0 = (B0 + B1·K)/(A0 + A1·K), b1 = (B0 − B1·K)/(A0 + A1·K) and
    // a1 = (A0 − A1·K)/(A0 + A1·K).
    const double B[] = {B0, B1}, A[] = {A0, A1};
    BilinearN<1>(b, a, B, A, fs);
}

void Bilinear(float (&b)[3], float (&a)[2], float B0, float B1, float B2, float A0, float A1, float A2,
              float fs) noexcept
{
    const double B[] = {B0, B1, B2}, A[] = {A0, A1, A2};
    BilinearN<2>(b, a, B, A, fs);
}

void Bilinear(float (&b)[4], float (&a)[3], float B0, float B1, float B2, float B3, float A0, float A1, float A2,
              float A3, float fs) noexcept
{
    const double B[] = {B0, B1, B2, B3}, A[] = {A0, A1, A2, A3};
    BilinearN<3>(b, a, B, A, fs);
}

void Bilinear(float (&b)[5], float (&a)[4], float B0, float B1, float B2, float B3, float B4, float A0, float A1,
              float A2, float A3, float A4, float fs) noexcept
{
    const double B[] = {B0, B1, B2, B3, B4}, A[] = {A0, A1, A2, A3, A4};
    BilinearN<4>(b, a, B, A, fs);
}

void BilinearZP(float (&b)[2], float (&a)[1], float zeroHz, float poleHz, float gain, float fs) noexcept
{
    // The gain is reached at Nyquist, and DC gets gain·zeroHz/poleHz: a zero at 100 Hz and a pole
    // at 1000 Hz with gain 1 give 0.1 there.
    const double B[] = {gain * kTwoPi * zeroHz, gain}, A[] = {kTwoPi * poleHz, 1.0};
    BilinearN<1>(b, a, B, A, fs);
}

void BilinearZP(float (&b)[4], float (&a)[3], float z1, float z2, float z3, float p1, float p2, float p3, float gain,
                float fs) noexcept
{
    // (s + r1)(s + r2)(s + r3) in ascending powers of s.
    auto expand = [](double r1, double r2, double r3, double scale, double* out) {
        // Roots 1, 2 and 3 with scale 1 give 6, 11, 6, 1.
        out[0] = scale * r1 * r2 * r3;
        out[1] = scale * (r1 * r2 + r1 * r3 + r2 * r3);
        out[2] = scale * (r1 + r2 + r3);
        out[3] = scale;
    };
    double B[4], A[4];
    expand(kTwoPi * z1, kTwoPi * z2, kTwoPi * z3, gain, B);
    expand(kTwoPi * p1, kTwoPi * p2, kTwoPi * p3, 1.0, A);
    BilinearN<3>(b, a, B, A, fs);
}

void MakeAnalogHighPass(float (&b)[2], float (&a)[1], float gain, float fc, float fs) noexcept
{
    // With B0 = 0, b1 is exactly −b0, so DC cancels. For fc = 1000, fs = 48000 and gain 1, b0 =
    // 0.9386 and a1 = −0.8771. Without pre-warping a high corner lands low: 10 kHz ends up near
    // 8.85 kHz.
    const double B[] = {0.0, gain}, A[] = {kTwoPi * fc, 1.0};
    BilinearN<1>(b, a, B, A, fs);
}

void MakeAnalogLowPass(float (&b)[2], float (&a)[1], float gain, float fc, float fs) noexcept
{
    const double w = kTwoPi * fc;
    // The missing s term makes b0 equal b1, which puts a zero at Nyquist.
    const double B[] = {gain * w, 0.0}, A[] = {w, 1.0};
    BilinearN<1>(b, a, B, A, fs);
}

namespace {

float MitraAlpha(float fc, float fs) noexcept
{
    const double wc = kTwoPi * fc / fs;
    // Equals tan(π/4 − wc/2): it falls from 1 at DC through 0 at fs/4 to −1 at Nyquist, so the
    // shelves' pole at z = alpha stays inside the unit circle for fc strictly between the two
    // ends.
    return static_cast<float>((1.0 - std::sin(wc)) / std::cos(wc));
}

} // namespace

void MakeAnalogShelfLowMitra(float (&b)[2], float (&a)[1], float gain, float dB, float fc, float fs) noexcept
{
    const float alpha = MitraAlpha(fc, fs);
    const float V = Utils::dB2Linear(dB);
    // DC comes out at gain·V and Nyquist at gain. V = 1 makes b proportional to a, a plain gain,
    // and the pole does not depend on dB.
    b[0] = gain * (V * (1.0f - alpha) + (1.0f + alpha)) / 2.0f;
    b[1] = gain * (V * (1.0f - alpha) - (1.0f + alpha)) / 2.0f;
    a[0] = -alpha;
}

void MakeAnalogShelfHighMitra(float (&b)[2], float (&a)[1], float gain, float dB, float fc, float fs) noexcept
{
    const float alpha = MitraAlpha(fc, fs);
    const float V = Utils::dB2Linear(dB);
    // The mirror case: DC stays at gain and Nyquist gets gain·V.
    b[0] = gain * (V * (1.0f + alpha) + (1.0f - alpha)) / 2.0f;
    b[1] = gain * ((1.0f - alpha) - V * (1.0f + alpha)) / 2.0f;
    a[0] = -alpha;
}

void MakeButterworthLowPass(float (&b)[3], float (&a)[2], float gain, float fc, float fs) noexcept
{
    constexpr float sqrt2 = 1.4142135f;
    const float fw = Utils::PreWarpFreq(fc, fs);
    const float T = 1.0f / (2.0f * std::numbers::pi_v<float> * fw);
    const float c = 2.0f * fs * T;
    // D is a0 of the transformed 1/(1 + √2·sT + (sT)²). For c = 1, D = 3.414, so b0 = 0.293, a1 =
    // 0 and a2 = 0.172 at gain 1.
    const float D = 1.0f + sqrt2 * c + c * c;
    b[0] = gain / D;
    b[1] = 2.0f * gain / D;
    b[2] = gain / D;
    a[0] = 2.0f * (1.0f - c * c) / D;
    a[1] = (1.0f - sqrt2 * c + c * c) / D;
}

void MakeRBJLowPass(float (&b)[3], float (&a)[2], float gain, float fc, float Q, float fs) noexcept
{
    const auto [sw, cw] = CookbookAngle(fc, fs);
    const float alpha = sw / (2.0f * Q);
    // Both coefficient sums are 2·(1 − cw), so DC passes at gain; at fc the response is gain·Q. Q
    // must not be zero.
    Normalise(b, a, gain, (1.0f - cw) / 2.0f, 1.0f - cw, (1.0f - cw) / 2.0f, 1.0f + alpha, -2.0f * cw, 1.0f - alpha);
}

void MakeRBJHighPass(float (&b)[3], float (&a)[2], float gain, float fc, float Q, float fs) noexcept
{
    const auto [sw, cw] = CookbookAngle(fc, fs);
    const float alpha = sw / (2.0f * Q);
    // The 1, −2, 1 numerator blocks DC, and Nyquist passes at gain.
    Normalise(b, a, gain, (1.0f + cw) / 2.0f, -(1.0f + cw), (1.0f + cw) / 2.0f, 1.0f + alpha, -2.0f * cw, 1.0f - alpha);
}

void MakeRBJPeaking(float (&b)[3], float (&a)[2], float gain, float dB, float fc, float Q, float fs) noexcept
{
    const auto [sw, cw] = CookbookAngle(fc, fs);
    const float alpha = sw / (2.0f * Q);
    // A is the square root of the linear peak gain, because at fc the ratio of alpha·A to alpha/A
    // gives A²: 12 dB has A = 1.995 and a peak of 3.98. A cut swaps numerator and denominator of
    // the equal boost.
    const float A = std::pow(10.0f, dB / 40.0f);
    Normalise(b, a, gain, 1.0f + alpha * A, -2.0f * cw, 1.0f - alpha * A, 1.0f + alpha / A, -2.0f * cw,
              1.0f - alpha / A);
}

void MakeRBJLowShelving(float (&b)[3], float (&a)[2], float gain, float dB, float fc, float S, float fs) noexcept
{
    const auto [sw, cw] = CookbookAngle(fc, fs);
    const float A = std::pow(10.0f, dB / 40.0f);
    // q carries the slope and enters the outer coefficients with opposite signs. DC ends at
    // gain·A² and Nyquist at gain.
    const float q = 2.0f * std::sqrt(A) * ShelfAlpha(sw, A, S);
    Normalise(b, a, gain, A * ((A + 1.0f) - (A - 1.0f) * cw + q), 2.0f * A * ((A - 1.0f) - (A + 1.0f) * cw),
              A * ((A + 1.0f) - (A - 1.0f) * cw - q), (A + 1.0f) + (A - 1.0f) * cw + q,
              -2.0f * ((A - 1.0f) + (A + 1.0f) * cw), (A + 1.0f) + (A - 1.0f) * cw - q);
}

void MakeRBJHighShelving(float (&b)[3], float (&a)[2], float gain, float dB, float fc, float S, float fs) noexcept
{
    const auto [sw, cw] = CookbookAngle(fc, fs);
    const float A = std::pow(10.0f, dB / 40.0f);
    const float q = 2.0f * std::sqrt(A) * ShelfAlpha(sw, A, S);
    // This is the low shelf with cw and the middle coefficients negated, which mirrors the
    // spectrum: Nyquist gets gain·A² and DC stays at gain.
    Normalise(b, a, gain, A * ((A + 1.0f) + (A - 1.0f) * cw + q), -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cw),
              A * ((A + 1.0f) + (A - 1.0f) * cw - q), (A + 1.0f) - (A - 1.0f) * cw + q,
              2.0f * ((A - 1.0f) - (A + 1.0f) * cw), (A + 1.0f) - (A - 1.0f) * cw - q);
}

} // namespace Vorn::Dorvek::TK::Filter
