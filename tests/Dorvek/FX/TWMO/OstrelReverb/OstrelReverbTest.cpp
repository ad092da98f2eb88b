/*
 * Compares two running amps that differ in one knob, so the rest of their response cancels and the
 * presence peak remains. The other tests cover the tone stack's extremes and the output ceiling.
 */
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<OstrelReverb::Module>;

TEST(OstrelReverb, PresenceAtHalfStoresAQuarterForA2Point25DecibelPeak)
{
    Amp flat, half;
    flat->Presence(0.0f);
    half->Presence(0.5f);
    EXPECT_FLOAT_EQ(half->Inspect().PresenceValue(), 0.25f);
    // Setting the same position again must not square the stored value a second time, which would
    // give 0.0625.
    half->Presence(0.5f);
    EXPECT_FLOAT_EQ(half->Inspect().PresenceValue(), 0.25f);
    // Measured through the running amp at a low level, against presence 0.
    EXPECT_NEAR(GainDbAt(half.Processor(), 10000.0, 1e-4) - GainDbAt(flat.Processor(), 10000.0, 1e-4), 2.25, 0.05);
    // 300 Hz lies far below the peak, so a difference here would mean a change of overall level.
    EXPECT_NEAR(GainDbAt(half.Processor(), 300.0, 1e-4) - GainDbAt(flat.Processor(), 300.0, 1e-4), 0.0, 0.05);
}

TEST(OstrelReverb, StackStaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<OstrelReverb::Module>({[](auto& m, float x) { m.Bass(x); },
                                                         [](auto& m, float x) { m.Mid(x); },
                                                         [](auto& m, float x) { m.Treble(x); }});
}

TEST(OstrelReverb, LoudInputEndsAtTheCurveLimit)
{
    Amp amp;
    amp->Volume(1.0f);
    const auto out = amp.Render(Sine(330.0, 10.0, 22050));
    // −5.7 dB is 0.5188, far below the sine's amplitude of 10; the 1e-6 covers rounding.
    EXPECT_LE(Peak(out), std::pow(10.0, -5.7 / 20.0) + 1e-6);
}
