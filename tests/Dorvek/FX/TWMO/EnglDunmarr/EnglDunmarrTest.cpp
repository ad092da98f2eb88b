/*
 * Checks the amp from its clipper arithmetic up to its whole sound. Some tests read internal
 * values through Inspect, while others render noise or measure the gain at one frequency. Where a
 * knob's effect is wanted, two amps that differ only in that knob are compared, so the rest of the
 * chain cancels out. Channel and mode decide which knobs count, so the tests select them before
 * judging a knob.
 */
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<EnglDunmarr::Amp>;

TEST(EnglDunmarr, ScaledTriodeStageShiftsAndScalesTheCurve)
{
    Amp amp;
    const auto& curve = amp->Inspect().TriodeCurve();
    EXPECT_EQ(curve.Lookup(0.0f), 0.0f);
    std::vector<float> x(400), y(400);
    // The inputs run from -3 to 2.985 in steps of 0.015, through zero and well to both sides of
    // it.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = -3.0f + 6.0f * static_cast<float>(i) / 400.0f;
    struct Case {
        float gainDb, bias, scaleDb;
    };
    for (const Case c :
         {Case{0.0f, 0.0f, 0.0f}, Case{33.0f, 0.0f, 0.0f}, Case{34.1f, -0.2f, 3.95f}, Case{33.6f, 0.15f, -6.95f}}) {
        EnglDunmarr::Amp::ProcessClipperScaled(x.data(), y.data(), static_cast<int>(x.size()), c.gainDb, c.bias,
                                               c.scaleDb, curve);
        // V scales the curve in both directions: the input is divided by it and the output
        // multiplied by it, so the curve grows without changing its small-signal slope. G is plain
        // gain on top. For the third case V is about 1.576 and G about 50.7.
        const double V = std::pow(10.0, c.scaleDb / 20.0), G = std::pow(10.0, c.gainDb / 20.0);
        for (size_t i = 0; i < x.size(); ++i) {
            // Subtracting the curve's value at the bias keeps zero in at zero out, whatever the
            // bias.
            const double expected =
                (curve.Lookup(static_cast<float>(x[i] / V + c.bias)) - curve.Lookup(c.bias)) * V * G;
            // The tolerance is absolute for results up to 1 and relative above that, because a
            // gain near 34 dB makes outputs of about 50, where float rounding is larger.
            ASSERT_NEAR(y[i], expected, 1e-5 * std::max(1.0, std::fabs(expected))) << c.gainDb << " at " << x[i];
        }
    }
    // Beyond its range the curve is flat: +0.8207 below, -1.0 above, before the offset removal.
    EnglDunmarr::Amp::ProcessClipperScaled(std::vector<float>{-50.0f, 50.0f, 0, 0}.data(), y.data(), 4, 0.0f, 0.0f,
                                           0.0f, curve);
    EXPECT_NEAR(y[0], 0.8207, 1e-6);
    EXPECT_NEAR(y[1], -1.0, 1e-6);
}

TEST(EnglDunmarr, VolumeFactorFollowsChannelModeAndLeadVolume)
{
    Amp amp;
    EXPECT_FLOAT_EQ(amp->Inspect().VolumeFactor(), 0.18518518f); // set with the sample rate: clean, mode 0
    amp->ChannelMode(1);
    EXPECT_FLOAT_EQ(amp->Inspect().VolumeFactor(), 0.049070787f);
    amp->ChannelMode(0);
    EXPECT_FLOAT_EQ(amp->Inspect().VolumeFactor(), 0.18518518f);
    amp->VolumeLead(1.0f); // the clean channel keeps its own factor
    EXPECT_FLOAT_EQ(amp->Inspect().VolumeFactor(), 0.18518518f);
    // The lead volume set while the clean channel was active takes effect here. Turning it from
    // 1.0 to 0.5 divides the factor by about 1.75, not 2, so the knob is no plain multiplier.
    amp->ChannelSelect(1);
    EXPECT_NEAR(amp->Inspect().VolumeFactor(), 0.0719, 5e-5);
    amp->VolumeLead(0.5f);
    EXPECT_NEAR(amp->Inspect().VolumeFactor(), 0.0410, 5e-5);
}

TEST(EnglDunmarr, BrightIsStoredWithoutChangingTheSound)
{
    for (int channel : {0, 1}) {
        Amp plain, bright;
        plain->ChannelSelect(channel), bright->ChannelSelect(channel);
        bright->Bright(true);
        EXPECT_TRUE(bright->Inspect().BrightValue());
        // The same seed gives both amps identical noise, so the renders can be compared sample for
        // sample.
        const auto signal = WhiteNoise(0.3, 8820, 5);
        EXPECT_EQ(plain.Render(signal), bright.Render(signal)) << channel;
    }
}

TEST(EnglDunmarr, LeadVolumeWaitsForTheLeadChannel)
{
    Amp untouched, turned;
    turned->VolumeLead(0.9f);
    const auto signal = WhiteNoise(0.3, 8820, 6);
    EXPECT_EQ(untouched.Render(signal), turned.Render(signal));
    // Both amps have rendered the same signal so far, so the stored lead volume is what sets them
    // apart after the switch.
    untouched->ChannelSelect(1), turned->ChannelSelect(1);
    EXPECT_NE(untouched.Render(signal), turned.Render(signal));
}

TEST(EnglDunmarr, TrimsReadBackWhatWasSet)
{
    Amp amp;
    EXPECT_NEAR(amp->GainAdjPre(), -20.0f, 1e-4);
    EXPECT_NEAR(amp->TrimPowerAmpPre(), -27.0f, 1e-4);
    EXPECT_NEAR(amp->TrimPowerAmpPost(), 8.0f, 1e-4);
    amp->TrimPowerAmpPost(-3.5f);
    EXPECT_NEAR(amp->TrimPowerAmpPost(), -3.5f, 1e-4);
    // The output gain is the trim with the model's scale: 6 dB more trim, 6 dB more out.
    Amp louder;
    // The other amp still has its trim at -3.5, so 2.5 here makes the 6 dB step.
    louder->TrimPowerAmpPost(2.5f);
    EXPECT_NEAR(GainDbAt(louder.Processor(), 1000.0, 1e-4) - GainDbAt(amp.Processor(), 1000.0, 1e-4), 6.0, 1e-3);
}

TEST(EnglDunmarr, BassBelowTheStacksEndActsAsItsEnd)
{
    Amp low, end;
    // 0.001 is the lowest bass position the stack uses; a knob below it must give the same lows.
    low->Bass(-1.0f), end->Bass(0.001f);
    EXPECT_NEAR(GainDbAt(low.Processor(), 100.0, 1e-4), GainDbAt(end.Processor(), 100.0, 1e-4), 1e-3);
}

TEST(EnglDunmarr, OutputStaysWithinTheOutputCurveAtDefaultTrims)
{
    for (int channel : {0, 1})
        for (int mode : {0, 1}) {
            Amp amp;
            amp->ChannelSelect(channel), amp->ChannelMode(mode);
            amp->GainClean(1.0f), amp->GainLead(1.0f), amp->VolumeClean(1.0f), amp->VolumeLead(1.0f),
                amp->Presence(1.0f);
            // Noise at amplitude 10 with the gains and volumes full up drives the amp hard against
            // its output curve. The lower limit on the peak keeps a silent amp from passing.
            const auto out = amp.Render(WhiteNoise(10.0, 22050));
            EXPECT_TRUE(AllFinite(out));
            EXPECT_LE(Peak(out), EnglDunmarr::Amp::OutputBound()) << channel << mode;
            EXPECT_GT(Peak(out), 0.01) << channel << mode;
        }
}

TEST(EnglDunmarr, StaysStableAtEveryKnobEnd)
{
    // Switches join the sweep by splitting the knob value at 0.5, so both positions meet the ends
    // of the tone knobs.
    ExpectQuietTailAtEveryKnobEnd<EnglDunmarr::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Contour(x > 0.5f); }, [](auto& m, float x) { m.ChannelSelect(x > 0.5f ? 1 : 0); },
         [](auto& m, float x) { m.VolumeLead(x); }});
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(EnglDunmarr, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = EnglDunmarr::Amp;
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 5.247, -0.009, 0.0001);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -2.056, 5.023, 0.0001);
}

TEST(EnglDunmarr, PresenceShelvesTheLeadChannelOnly)
{
    struct Case {
        int channel, mode;
        double topDb;
    };
    // Mode 0: one 3 kHz shelf of 11.8 dB; mode 1: two shelves of 2.3 and 6.7 dB; clean: none.
    for (const Case c : {Case{1, 0, 11.8}, Case{1, 1, 9.0}, Case{0, 0, 0.0}}) {
        Amp flat, lifted;
        for (Amp* a : {&flat, &lifted})
            (*a)->ChannelSelect(c.channel), (*a)->ChannelMode(c.mode);
        flat->Presence(0.0f), lifted->Presence(1.0f);
        // At 16 kHz the shelves have nearly reached their full lift, hence the 0.3 dB tolerance.
        // In mode 1 the two add up in decibels: 2.3 + 6.7 = 9.0. The tiny test level keeps the
        // clippers close to linear.
        const double lift = GainDbAt(lifted.Processor(), 16000.0, 1e-6) - GainDbAt(flat.Processor(), 16000.0, 1e-6);
        EXPECT_NEAR(lift, c.topDb, 0.3) << c.channel << c.mode;
        // The lows, far below the shelves, must stay where they were.
        EXPECT_NEAR(GainDbAt(lifted.Processor(), 60.0, 1e-6) - GainDbAt(flat.Processor(), 60.0, 1e-6), 0.0, 0.1);
    }
}
