/*
 * Checks an amp model at two depths: the coefficients its gain network derives from the Gain and
 * Bright settings, and the sound that results. The coefficient tests recompute the expected values
 * from the table formula, while the others measure treble lift, bass limit, peak level, settling
 * and offset on rendered audio.
 */
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<DravelPavrine::Amp>;

TEST(DravelPavrine, GainEndsReadTheEndsOfTheTables)
{
    Amp amp;
    amp->Gain(0.0f);
    const auto zero = amp->GainNetwork();
    EXPECT_EQ(zero.numerator, 0.0); // gain 0 is silent
    // At gain 0 the table term is (1000 - 1) / 999 = 1, so the denominator is 2317688.8 +
    // 12343.752, about 2330032.6. The tolerance of 1 is less than a millionth of that.
    EXPECT_NEAR(zero.denominator, 2317688.8 * (0.0 + (1.0 / 0.001 - 1.0) / 999.0) + 12343.752, 1.0);
    amp->Gain(1.0f);
    // The last entry is 99 of 100 steps, so t stops at 0.98901 and never reaches 1, where c would
    // grow far larger. Here c is about 0.0901 and u about 0.00001.
    const double t = 0.999 * 99 / 100.0;
    const double c = (1.0 / (1.0 - t) - 1.0) / 999.0, u = (1.0 / (t + 0.001) - 1.0) / 999.0;
    EXPECT_NEAR(amp->GainNetwork().denominator, 2317688.8 * (c + u) + 12343.752, 1.0);
    amp->Gain(1.5f); // a knob past its end reads no further than entry 99
    EXPECT_NEAR(amp->GainNetwork().denominator, 2317688.8 * (c + u) + 12343.752, 1.0);
}

TEST(DravelPavrine, BrightOffRemovesTheCapsTrebleLift)
{
    Amp bright, dark;
    bright->Gain(0.2f);
    dark->Gain(0.2f);
    dark->Bright(false);
    EXPECT_EQ(dark->GainNetwork().sTerm, 0.0);
    // Each bracket is treble gain relative to 200 Hz, so an overall level difference between the
    // two amps drops out and the cap's share of the treble is left.
    const double lift = (GainDbAt(bright.Processor(), 6000.0, 1e-4) - GainDbAt(bright.Processor(), 200.0, 1e-4)) -
                        (GainDbAt(dark.Processor(), 6000.0, 1e-4) - GainDbAt(dark.Processor(), 200.0, 1e-4));
    EXPECT_GT(lift, 6.0);
}

TEST(DravelPavrine, BassBelowOneHundredthActsAsOneHundredth)
{
    Amp amp;
    amp->Bass(0.0f);
    EXPECT_FLOAT_EQ(amp->Inspect().BassValue(), 0.01f);
    const double at0 = GainDbAt(amp.Processor(), 100.0, 1e-4);
    Amp other;
    other->Bass(0.01f);
    // The two amps get different knob values but must sound alike, which shows that the limited
    // value is the one the filter uses, not just the one reported.
    EXPECT_NEAR(GainDbAt(other.Processor(), 100.0, 1e-4), at0, 1e-3);
}

TEST(DravelPavrine, OutputStaysWithinThePowerStagesLimit)
{
    Amp amp;
    amp->Gain(1.0f);
    amp->Reverb(1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), DravelPavrine::Amp::OutputBound() + 1e-6);
}

TEST(DravelPavrine, StackStaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<DravelPavrine::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); },
         [](auto& m, float x) { m.Treble(x); }},
        44100); // the tail behind the output blocker takes longer than half a second to settle
}

// The asymmetric pre-amp curve makes the wave lopsided and the odd power-amp curve turns
// that into an offset; a plucked string of any register leaves none.
TEST(DravelPavrine, PluckedStringsLeaveNoOffset)
{
    for (double frequency : {82.41, 196.0, 329.63}) {
        SCOPED_TRACE(frequency);
        Amp amp;
        amp->Gain(0.3f);
        amp->Reset();
        const auto out = amp.Render(PluckedString(frequency, 0.5, 3 * 44100));
        double mean = 0.0;
        for (float v : out)
            mean += v;
        EXPECT_LT(std::fabs(mean / static_cast<double>(out.size())), 2e-4);
        // A silent output would also have a mean of zero, so the level check keeps the offset
        // check meaningful.
        EXPECT_GT(Rms(out), 0.05);
    }
}
