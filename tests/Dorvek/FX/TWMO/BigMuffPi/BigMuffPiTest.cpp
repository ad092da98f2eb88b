/*
 * Checks the fuzz from its clipper table up to the whole pedal. The clipper is read first,
 * directly and through the running model, then the symmetry it implies is tested on noise, and
 * sine measurements cover the sustain taper and the output level.
 */
#include "Dorvek/FX/TWMO/BigMuffPi/TWMO_BigMuffPi_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Model = RunningModel<BigMuffPi::Module>;

TEST(BigMuffPi, TheClipperIsOddAndPassesItsMeasuredPoints)
{
    const auto& table = BigMuffPi::gcClip1Table(); // x = i·0.05
    EXPECT_FLOAT_EQ(table[0], 0.0f);
    EXPECT_NEAR(table[1], -0.347f, 1e-6f);
    EXPECT_NEAR(table[2], -0.381f, 1e-6f);
    EXPECT_NEAR(table[22], -0.490f, 1e-6f);
    EXPECT_NEAR(table[44], -0.520f, 1e-6f);
    EXPECT_NEAR(table[90], -0.5476f, 1e-6f);

    Model fuzz;
    for (float v : {0.02f, 0.3f, 1.7f, 4.5f, 9.0f})
        EXPECT_EQ(fuzz->Clip(-v), -fuzz->Clip(v)) << v;
    // Past the table's end at 4.5 the curve goes on as a straight line: at 9 it gives -0.5476 -
    // 0.0369 = -0.5845.
    EXPECT_NEAR(fuzz->Clip(9.0f), -0.5476f - 0.008192031f * 4.5f, 1e-6f);

    // Everything else is linear, so the whole pedal is odd: a negated input gives the
    // negated output.
    Model a, b;
    const auto x = WhiteNoise(0.8, 4096, 31);
    std::vector<float> minus(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        minus[i] = -x[i];
    // Two separate instances, so neither render starts from state left by the other.
    const auto ya = a.Render(x), yb = b.Render(minus);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(yb[i], -ya[i]) << i;
}

TEST(BigMuffPi, SustainFollowsTheAudioTaperBelowTheClippers)
{
    Model half, more;
    half->Sustain(0.5f);
    more->Sustain(0.8f);
    // Small signals stay on the clippers' linear slope.
    const double step = GainDbAt(more.Processor(), 1000.0, 1e-5) - GainDbAt(half.Processor(), 1000.0, 1e-5);
    // The exponent 3.321928 puts half travel at a tenth of full gain; from 0.5 to 0.8 the rise is
    // 66.44 · 0.2041 = 13.56 dB.
    EXPECT_NEAR(step, 20.0 * 3.321928 * std::log10(0.8 / 0.5), 0.2);
}

TEST(BigMuffPi, LoudInputIsHeldByTheSecondClipper)
{
    Model fuzz;
    fuzz->Volume(1.0f);
    const auto out = fuzz.Render(Sine(110.0, 2.0, 22050));
    EXPECT_TRUE(AllFinite(out));
    EXPECT_LT(Peak(out), 2.0);
}
