/*
 * Checks the filter designers by running what they design. A designer fills the arrays b and a, a
 * section is loaded with them, and the gain is measured with tones or with a long constant input,
 * then compared with a closed form. Where a design has simple coefficients, those are compared
 * directly too. Some designers pre-warp, so their corner lies exactly where asked; others do not,
 * and their expected corner is first moved through WarpedHz.
 */
#include "Dorvek/TK/Filter/TK_Filter.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Vorn::Dorvek::TK::Filter;
using TestSupport::GainDbAt;

namespace {

constexpr float kFs = 44100.0f;
// Half power: 10·log10(0.5).
constexpr double kMinus3dB = -3.0103;

// Where the bilinear transform (K = 2·fs, no pre-warp) puts an analog frequency.
double WarpedHz(double analogHz) { return kFs / std::numbers::pi * std::atan(std::numbers::pi * analogHz / kFs); }

// Magnitude of a bilinear-transformed Butterworth low-pass of the given order whose digital
// corner is cornerHz.
double ButterworthDb(double hz, double cornerHz, int order)
{
    // The ratio of the tangents undoes the bilinear warping of both frequencies. At the corner r
    // is 1, which gives 10·log10(1/2), or -3.01 dB, for any order.
    const double r = std::tan(std::numbers::pi * hz / kFs) / std::tan(std::numbers::pi * cornerHz / kFs);
    return -10.0 * std::log10(1.0 + std::pow(r, 2 * order));
}

// Wraps a section as the in-place block callback that GainDbAt takes. The section is captured by
// reference, so it must outlive the callback, and its history carries over from one measurement to
// the next.
TestSupport::BlockProcessor Running(FilterOrder1& f)
{
    return [&f](float* io, int n) { f.Process(io, io, n); };
}
TestSupport::BlockProcessor Running(FilterOrder2& f)
{
    return [&f](float* io, int n) { f.Process(io, io, n); };
}
TestSupport::BlockProcessor Running(FilterOrder4& f)
{
    return [&f](float* io, int n) { f.Process(io, io, n); };
}

// Builds a section from normalised coefficients: a leaves out the leading 1 and starts at a1. The
// array lengths choose between this overload and the first-order one.
FilterOrder2 Section(const float (&b)[3], const float (&a)[2])
{
    FilterOrder2 f;
    f.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    return f;
}

FilterOrder1 Section(const float (&b)[2], const float (&a)[1])
{
    FilterOrder1 f;
    f.SetCoeffsZ(b[0], b[1], a[0]);
    return f;
}

// Output of a section after a long constant input: its DC gain times the input.
template <class F>
double SettledDcGain(F& f)
{
    // One second at 44.1 kHz, long enough for the transients of the sections measured here to die
    // away before the last sample is read.
    auto x = TestSupport::Constant(44100, 1.0f);
    f.Process(x.data(), x.data(), static_cast<int>(x.size()));
    return x.back();
}

} // namespace

TEST(TKFilterDesigners, ButterworthLowPassMatchesItsClosedForm)
{
    float b[3], a[2];
    MakeButterworthLowPass(b, a, 1.0f, 1000.0f, kFs);
    // These numbers also show unity gain at DC: the b values add up to 0.018416, and so does 1 -
    // 1.7990964 + 0.8175124.
    EXPECT_NEAR(b[0], 0.0046040f, 5e-7f);
    EXPECT_NEAR(b[1], 0.0092080f, 1e-6f);
    EXPECT_NEAR(b[2], 0.0046040f, 5e-7f);
    EXPECT_NEAR(a[0], -1.7990964f, 2e-6f);
    EXPECT_NEAR(a[1], 0.8175124f, 2e-6f);

    // Pre-warped, so the running filter is 3 dB down exactly at the corner.
    FilterOrder2 f = Section(b, a);
    EXPECT_NEAR(GainDbAt(Running(f), 1000.0), kMinus3dB, 0.01);
    EXPECT_NEAR(GainDbAt(Running(f), 50.0), 0.0, 0.01);
    // The stop band follows the bilinear Butterworth magnitude 1/√(1 + (tan(πf/fs)/tan(πfc/fs))⁴).
    for (double hz : {3000.0, 8000.0, 15000.0})
        EXPECT_NEAR(GainDbAt(Running(f), hz), ButterworthDb(hz, 1000.0, 2), 0.02) << hz;
}

TEST(TKFilterDesigners, ButterworthAboveSafeRangeIsDesignedAtItsLimit)
{
    float bLimit[3], aLimit[2], b[3], a[2];
    MakeButterworthLowPass(bLimit, aLimit, 1.0f, 0.45f * kFs, kFs);
    // The limit is 0.45·44100 = 19845 Hz. The requests lie just above it, at half the sample rate,
    // where the pre-warping tangent has its pole, and far beyond; they must give the very same
    // coefficients, hence the exact comparison.
    for (float fc : {0.46f * kFs, 0.5f * kFs, 2.0f * kFs}) {
        MakeButterworthLowPass(b, a, 1.0f, fc, kFs);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b[i], bLimit[i]) << fc;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(a[i], aLimit[i]) << fc;
    }
    FilterOrder2 f = Section(bLimit, aLimit);
    EXPECT_NEAR(GainDbAt(Running(f), 0.45 * kFs), kMinus3dB, 0.05);
}

TEST(TKFilterDesigners, CookbookPeakReachesItsGainAtTheCentre)
{
    float b[3], a[2];
    MakeRBJPeaking(b, a, 1.0f, 6.0f, 1000.0f, 1.0f, kFs);
    FilterOrder2 f = Section(b, a);
    // 6 dB as a factor is 10^(6/20) = 1.99526.
    EXPECT_NEAR(std::pow(10.0, GainDbAt(Running(f), 1000.0) / 20.0), 1.99526, 2e-4);
    // Far from the centre the peak leaves the signal alone.
    EXPECT_NEAR(GainDbAt(Running(f), 30.0), 0.0, 0.02);
    EXPECT_NEAR(GainDbAt(Running(f), 18000.0), 0.0, 0.1);

    // The leading gain scales everything; a cut mirrors the boost.
    MakeRBJPeaking(b, a, 0.5f, -6.0f, 1000.0f, 1.0f, kFs);
    FilterOrder2 cut = Section(b, a);
    // The factor 0.5 adds -6.02 dB, so the centre lies at about -12.02 dB.
    EXPECT_NEAR(GainDbAt(Running(cut), 1000.0), -6.0 + 20.0 * std::log10(0.5), 0.01);
}

TEST(TKFilterDesigners, CookbookPassFiltersAreDownByQAtTheCorner)
{
    const float q = 0.70710678f;
    float b[3], a[2];
    MakeRBJLowPass(b, a, 1.0f, 2000.0f, q, kFs);
    FilterOrder2 lp = Section(b, a);
    // In these designs the gain at the corner equals Q, and 1/√2 is -3.01 dB.
    EXPECT_NEAR(GainDbAt(Running(lp), 2000.0), kMinus3dB, 0.01);
    EXPECT_NEAR(GainDbAt(Running(lp), 40.0), 0.0, 0.01);

    MakeRBJHighPass(b, a, 2.0f, 2000.0f, q, kFs);
    FilterOrder2 hp = Section(b, a);
    // The leading gain of 2 adds 6.02 dB, so the corner sits at about +3.01 dB and the pass band
    // at +6.02 dB.
    EXPECT_NEAR(GainDbAt(Running(hp), 2000.0), kMinus3dB + 6.0206, 0.01);
    EXPECT_NEAR(GainDbAt(Running(hp), 15000.0), 6.0206, 0.1);
    EXPECT_LT(GainDbAt(Running(hp), 100.0), -45.0);

    // A resonant Q shows its peak at the corner.
    MakeRBJLowPass(b, a, 1.0f, 2000.0f, 4.0f, kFs);
    FilterOrder2 resonant = Section(b, a);
    // Q = 4 gives about +12.04 dB at the corner.
    EXPECT_NEAR(GainDbAt(Running(resonant), 2000.0), 20.0 * std::log10(4.0), 0.02);
}

TEST(TKFilterDesigners, CookbookShelvesLiftOneEndAndHalfAtTheCorner)
{
    float b[3], a[2];
    MakeRBJLowShelving(b, a, 1.0f, 12.0f, 200.0f, 1.0f, kFs);
    FilterOrder2 low = Section(b, a);
    // 12 dB is a factor of about 3.981. Half of the shelf gain in decibels, 6 dB, is reached at
    // the corner.
    EXPECT_NEAR(SettledDcGain(low), std::pow(10.0, 12.0 / 20.0), 1e-3);
    EXPECT_NEAR(GainDbAt(Running(low), 200.0), 6.0, 0.02);
    EXPECT_NEAR(GainDbAt(Running(low), 15000.0), 0.0, 0.02);

    MakeRBJHighShelving(b, a, 1.0f, -9.0f, 3000.0f, 0.5f, kFs);
    FilterOrder2 high = Section(b, a);
    EXPECT_NEAR(SettledDcGain(high), 1.0, 1e-4);
    // Half of -9 dB; a slope of 0.5 instead of 1 changes the steepness but not this midpoint.
    EXPECT_NEAR(GainDbAt(Running(high), 3000.0), -4.5, 0.02);
    EXPECT_NEAR(GainDbAt(Running(high), 21000.0), -9.0, 0.1);
}

TEST(TKFilterDesigners, MitraShelvesScaleOneEndAndAreFlatAtZeroDecibels)
{
    const float V = std::pow(10.0f, 10.0f / 20.0f);
    float b[2], a[1];
    MakeAnalogShelfLowMitra(b, a, 0.5f, 10.0f, 300.0f, kFs);
    FilterOrder1 low = Section(b, a);
    // V is √10, about 3.162, so the lifted end reaches about 1.581, while the other end keeps the
    // leading gain of 0.5, or -6.02 dB.
    EXPECT_NEAR(SettledDcGain(low), 0.5 * V, 1e-4);
    EXPECT_NEAR(GainDbAt(Running(low), 20000.0), 20.0 * std::log10(0.5), 0.1);

    MakeAnalogShelfHighMitra(b, a, 1.0f, 10.0f, 3000.0f, kFs);
    FilterOrder1 high = Section(b, a);
    EXPECT_NEAR(SettledDcGain(high), 1.0, 1e-5);
    EXPECT_NEAR(GainDbAt(Running(high), 21000.0), 10.0, 0.1);

    const double wc = 2.0 * std::numbers::pi * 300.0 / kFs;
    // About 0.958 at 300 Hz. With a shelf gain of 0 dB the zero falls on the pole, so b is just
    // the leading gain times (1, -alpha) and the section is flat.
    const float alpha = static_cast<float>((1.0 - std::sin(wc)) / std::cos(wc));
    for (auto design : {&MakeAnalogShelfLowMitra, &MakeAnalogShelfHighMitra}) {
        design(b, a, 0.8f, 0.0f, 300.0f, kFs);
        EXPECT_FLOAT_EQ(b[0], 0.8f);
        EXPECT_FLOAT_EQ(b[1], -0.8f * alpha);
        EXPECT_FLOAT_EQ(a[0], -alpha);
    }
}

TEST(TKFilterDesigners, AnalogFirstOrderPrototypesAreDownThreeDecibelsAtTheWarpedCorner)
{
    float b[2], a[1];
    MakeAnalogLowPass(b, a, 1.0f, 5000.0f, kFs);
    FilterOrder1 lp = Section(b, a);
    // The design is not pre-warped, so the 5000 Hz corner lands at about 4803 Hz.
    EXPECT_NEAR(GainDbAt(Running(lp), WarpedHz(5000.0)), kMinus3dB, 0.01);
    EXPECT_NEAR(SettledDcGain(lp), 1.0, 1e-5);
    // Equal coefficients put the zero at half the sample rate.
    EXPECT_EQ(b[0], b[1]);

    MakeAnalogHighPass(b, a, 3.0f, 100.0f, kFs);
    FilterOrder1 hp = Section(b, a);
    EXPECT_NEAR(GainDbAt(Running(hp), WarpedHz(100.0)), kMinus3dB + 20.0 * std::log10(3.0), 0.01);
    // Opposite coefficients cancel for a constant input, which is why the DC gain below is 0.
    EXPECT_EQ(b[1], -b[0]);
    EXPECT_NEAR(SettledDcGain(hp), 0.0, 1e-4);
}

TEST(TKFilterDesigners, ZeroPoleDesignsMatchTheirPrototype)
{
    const double K = 2.0 * kFs, wz = 2.0 * std::numbers::pi * 50.0, wp = 2.0 * std::numbers::pi * 500.0;
    float b[2], a[1];
    BilinearZP(b, a, 50.0f, 500.0f, 2.0f, kFs);
    // Putting s = K·(1 - z⁻¹)/(1 + z⁻¹) into s + wz gives (K + wz) + (wz - K)·z⁻¹. The pole side
    // does the same with wp, and dividing by K + wp makes the leading denominator coefficient 1.
    EXPECT_NEAR(b[0], 2.0 * (K + wz) / (K + wp), 1e-6);
    EXPECT_NEAR(b[1], 2.0 * (wz - K) / (K + wp), 1e-6);
    EXPECT_NEAR(a[0], (wp - K) / (K + wp), 1e-6);

    // Third order: the running section follows the prototype's magnitude at the frequency the
    // bilinear transform maps there.
    float b3[4], a3[3];
    BilinearZP(b3, a3, 300.0f, 1000.0f, 3000.0f, 150.0f, 500.0f, 6000.0f, 0.5f, kFs);
    FilterOrder4 f; // a fourth-order section with its last coefficients 0 runs a third-order design
    f.SetCoeffsZ(b3[0], b3[1], b3[2], b3[3], 0.0f, a3[0], a3[1], a3[2], 0.0f);
    // The zeros multiply to 9·10⁸ and the poles to 4.5·10⁸, so with the gain of 0.5 the expected
    // value is exactly 1.
    EXPECT_NEAR(SettledDcGain(f), 0.5 * 300.0 * 1000.0 * 3000.0 / (150.0 * 500.0 * 6000.0), 1e-3);
    auto prototypeDb = [](double hz) {
        // The inverse of WarpedHz, in radians: it finds the analog frequency whose response the
        // digital section shows at hz.
        const double omega = 2.0 * kFs * std::tan(std::numbers::pi * hz / kFs);
        double g = 0.5;
        for (double z : {300.0, 1000.0, 3000.0})
            g *= std::hypot(omega, 2.0 * std::numbers::pi * z);
        for (double p : {150.0, 500.0, 6000.0})
            g /= std::hypot(omega, 2.0 * std::numbers::pi * p);
        return 20.0 * std::log10(g);
    };
    for (double hz : {100.0, 700.0, 4000.0, 15000.0}) {
        // Clears the history left by the tone before, so the measurements do not depend on their
        // order.
        f.Reset();
        EXPECT_NEAR(GainDbAt(Running(f), hz), prototypeDb(hz), 0.02) << hz;
    }
}

TEST(TKFilterDesigners, BilinearOfEqualPolynomialsIsAUnitySection)
{
    // Coefficients in rising powers of s, the constant first. The same polynomial above and below
    // cancels to 1, whatever its values.
    const float P[] = {3.0e8f, 2.0e5f, 40.0f, 0.02f, 1.0e-6f};
    float b1[2], a1[1], b2[3], a2[2], b3[4], a3[3], b4[5], a4[4];
    Bilinear(b1, a1, P[0], P[1], P[0], P[1], kFs);
    Bilinear(b2, a2, P[0], P[1], P[2], P[0], P[1], P[2], kFs);
    Bilinear(b3, a3, P[0], P[1], P[2], P[3], P[0], P[1], P[2], P[3], kFs);
    Bilinear(b4, a4, P[0], P[1], P[2], P[3], P[4], P[0], P[1], P[2], P[3], P[4], kFs);
    EXPECT_FLOAT_EQ(b1[0], 1.0f);
    EXPECT_FLOAT_EQ(b2[0], 1.0f);
    EXPECT_FLOAT_EQ(b3[0], 1.0f);
    EXPECT_FLOAT_EQ(b4[0], 1.0f);
    // a leaves out its leading 1, so b[j + 1] is the partner of a[j].
    for (int j = 0; j < 1; ++j)
        EXPECT_FLOAT_EQ(b1[j + 1], a1[j]);
    for (int j = 0; j < 2; ++j)
        EXPECT_FLOAT_EQ(b2[j + 1], a2[j]);
    for (int j = 0; j < 3; ++j)
        EXPECT_FLOAT_EQ(b3[j + 1], a3[j]);
    for (int j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ(b4[j + 1], a4[j]);
}

TEST(TKFilterDesigners, SecondAndFourthOrderAnalogButterworthsKeepTheirShape)
{
    // Second order through the section's own analog setter: ω²/(ω² + √2·ω·s + s²).
    const double w = 2.0 * std::numbers::pi * 1000.0;
    FilterOrder2 two;
    // The arguments are the numerator and then the denominator, each in rising powers of s. With
    // only the constant term above, this is a low-pass with unity gain at DC.
    two.SetCoeffsS(static_cast<float>(w * w), 0, 0, static_cast<float>(w * w), static_cast<float>(std::sqrt(2.0) * w),
                   1, kFs);
    EXPECT_NEAR(GainDbAt(Running(two), WarpedHz(1000.0)), kMinus3dB, 0.01);

    // Fourth order: ω⁴/(ω⁴ + 2.6131·ω³·s + 3.4142·ω²·s² + 2.6131·ω·s³ + s⁴).
    const double c1 = 2.6131259, c2 = 3.4142136;
    float b[5], a[4];
    Bilinear(b, a, static_cast<float>(w * w * w * w), 0, 0, 0, 0, static_cast<float>(w * w * w * w),
             static_cast<float>(c1 * w * w * w), static_cast<float>(c2 * w * w), static_cast<float>(c1 * w), 1, kFs);
    FilterOrder4 four;
    four.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
    // The warped corner is about 998 Hz; the other points cover the pass band and two places on
    // the slope.
    for (double hz : {40.0, WarpedHz(1000.0), 2500.0, 6000.0})
        EXPECT_NEAR(GainDbAt(Running(four), hz), ButterworthDb(hz, WarpedHz(1000.0), 4), 0.02) << hz;
}
