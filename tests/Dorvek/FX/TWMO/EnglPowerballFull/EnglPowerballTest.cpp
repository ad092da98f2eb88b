/*
 * Checks the two-channel amp through its internal levels, its measured gains and its rendered
 * output. The levels are worked out when a channel or mode is chosen, so the tests make that call
 * before they read a level that depends on it. Channel(false) is channel one and Channel(true)
 * channel two, each with its own gain, tone and volume knobs. A knob of the idle channel is
 * remembered and heard once that channel is chosen.
 */
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<EnglPowerball::Amp>;

namespace {
// Turns decibels into a linear factor: -18 dB gives about 0.126.
double Db(double dB) { return std::pow(10.0, dB / 20.0); }
} // namespace

TEST(EnglPowerball, LevelsWaitForTheFirstChannelOrModeCall)
{
    Amp amp;
    // Before either call both levels are plain 1, not the values their knobs stand for.
    EXPECT_EQ(amp->Inspect().VolumeGain(), 1.0f);
    EXPECT_EQ(amp->Inspect().Channel1Level(), 1.0f);
    amp->Channel(false);
    EXPECT_NEAR(amp->Inspect().Channel1Level(), Db(-18.0), 1e-7);
    // The volume knob is raised to the power 3.321928, so its middle position gives 0.1. With -11
    // dB, about 0.2818, that makes 0.02818.
    EXPECT_NEAR(amp->Inspect().VolumeGain(), std::pow(0.5, 3.321928) * Db(-11.0), 1e-7);
    EXPECT_NEAR(amp->Inspect().VolumeGain(), 0.02818, 1e-5);

    Amp other;
    other->GainMode(false);
    // A mode call alone works out the levels too, even when it asks for the low-gain mode.
    EXPECT_NEAR(other->Inspect().Channel1Level(), Db(-18.0), 1e-7);
    other->GainMode(true);
    EXPECT_NEAR(other->Inspect().Channel1Level(), Db(-13.0), 1e-7);
    EXPECT_NEAR(other->Inspect().VolumeGain(), std::pow(0.5, 3.321928) * Db(-8.0), 1e-7);
}

TEST(EnglPowerball, TrimsCarryTheirChannelOffsets)
{
    Amp amp;
    amp->TrimPreIn(0.0f);
    amp->TrimPowerAmpOut(0.0f);
    // With no channel chosen yet the offsets are channel one's: -12 dB at the input and +6 dB at
    // the output. Channel two has none, so the same trims then give 1.0 and 0.025.
    EXPECT_NEAR(amp->Inspect().PreAmpInputGain(), Db(-12.0), 1e-7);
    EXPECT_NEAR(amp->Inspect().PowerAmpOutputGain(), Db(6.0) * 0.025, 1e-8);
    amp->Channel(true);
    EXPECT_NEAR(amp->Inspect().PreAmpInputGain(), 1.0, 1e-7);
    EXPECT_NEAR(amp->Inspect().PowerAmpOutputGain(), 0.025, 1e-8);
    // The getter returns the trim as it was set, without the channel's offset.
    EXPECT_EQ(amp->TrimPreIn(), 0.0f);
    amp->TrimPowerAmpIn(-4.5f);
    EXPECT_EQ(amp->TrimPowerAmpIn(), -4.5f);
}

TEST(EnglPowerball, BassIsWrittenBackInsideItsRange)
{
    Amp amp;
    amp->Bass1(1.5f);
    EXPECT_EQ(amp->Inspect().Bass1Value(), 1.0f);
    amp->Bass1(0.0f);
    // A bass of zero is held at 0.01, so the stack is never worked out for a knob at its very end.
    EXPECT_EQ(amp->Inspect().Bass1Value(), 0.01f);
}

TEST(EnglPowerball, GainKnobsAtZeroAreSilentAlsoRightAfterSweepingThemDown)
{
    for (bool bottom : {false, true})
        for (bool bright : {false, true}) {
            // Each pairing of the two switches gets a fresh amp, so no sound left from the
            // previous one can reach the silence check.
            Amp amp;
            amp->Channel(false), amp->Bottom(bottom), amp->Bright(bright);
            ExpectSilentAfterSweepingDown<EnglPowerball::Amp>(amp, [](auto& m, float x) { m.Gain1(x); });
        }
    Amp amp;
    amp->Channel(true);
    ExpectSilentAfterSweepingDown<EnglPowerball::Amp>(amp, [](auto& m, float x) { m.Gain2(x); });
}

TEST(EnglPowerball, Gain1OnChannelTwoWaitsForChannelOne)
{
    Amp a, b;
    a->Channel(true), b->Channel(true);
    b->Gain1(0.9f);
    const auto signal = WhiteNoise(0.1, 8820, 9);
    EXPECT_EQ(a.Render(signal), b.Render(signal));
    a->Channel(false), b->Channel(false);
    // The gain turned up while channel two was playing must now be heard, by more than 3 dB.
    EXPECT_GT(GainDbAt(b.Processor(), 500.0, 1e-4) - GainDbAt(a.Processor(), 500.0, 1e-4), 3.0);
}

TEST(EnglPowerball, HighVolumeActsOnlyOnChannelTwoInHighGain)
{
    Amp amp;
    amp->Channel(false);
    // Read after the channel call, since before it the level would still be the initial 1.
    const float before = amp->Inspect().VolumeGain();
    amp->Volume2High(1.0f);
    EXPECT_EQ(amp->Inspect().VolumeGain(), before);
    amp->Channel(true);
    amp->GainMode(true);
    // The knob at 1.0 gives 1 after its power curve, which leaves just the -10 dB of this channel
    // and mode.
    EXPECT_NEAR(amp->Inspect().VolumeGain(), Db(-10.0), 1e-7);
}

TEST(EnglPowerball, StyleSwitchesTheStackOfBothChannels)
{
    for (bool two : {false, true}) {
        Amp plain, styled;
        plain->Channel(two), styled->Channel(two);
        styled->Style(true);
        const double change = GainDbAt(styled.Processor(), 400.0, 1e-4) - GainDbAt(plain.Processor(), 400.0, 1e-4);
        // Only the size of the change counts, as the style may lift or cut at 400 Hz.
        EXPECT_GT(std::fabs(change), 0.5) << "channel " << (two ? 2 : 1);
    }
}

TEST(EnglPowerball, PresenceLiftsSixteenDecibelsAt12kHz)
{
    Amp flat, lifted;
    flat->Channel(false), lifted->Channel(false);
    lifted->Presence(1.0f);
    EXPECT_NEAR(GainDbAt(lifted.Processor(), 12000.0, 1e-5) - GainDbAt(flat.Processor(), 12000.0, 1e-5), 16.0, 0.1);
}

TEST(EnglPowerball, DepthPunchLiftsUpToSevenDecibelsAt100Hz)
{
    Amp flat, lifted;
    flat->Channel(false), lifted->Channel(false);
    lifted->DepthPunch(1.0f);
    EXPECT_NEAR(GainDbAt(lifted.Processor(), 100.0, 1e-5) - GainDbAt(flat.Processor(), 100.0, 1e-5), 7.105, 0.05);
}

TEST(EnglPowerball, OutputStaysWithinThePowerCurveAtDefaultTrims)
{
    for (bool two : {false, true}) {
        Amp amp;
        amp->Channel(two), amp->GainMode(true);
        // Both channels' knobs go up together, so one set-up serves whichever channel is playing.
        amp->Gain1(1.0f), amp->Gain2(1.0f), amp->Volume1Crunch(1.0f), amp->Volume2High(1.0f), amp->Presence(1.0f);
        const auto out = amp.Render(WhiteNoise(10.0, 22050));
        EXPECT_TRUE(AllFinite(out));
        EXPECT_LE(Peak(out), EnglPowerball::Amp::OutputBound());
        EXPECT_GT(Peak(out), 0.2);
    }
}

TEST(EnglPowerball, StaysStableAtEveryKnobEnd)
{
    // The knobs of both channels move in pairs, so the sweep reaches the stack in use at either
    // channel setting.
    ExpectQuietTailAtEveryKnobEnd<EnglPowerball::Amp>(
        {[](auto& m, float x) { m.Bass1(x), m.Bass2(x); }, [](auto& m, float x) { m.Mid1(x), m.Mid2Open(x); },
         [](auto& m, float x) { m.Treble1Clean(x), m.Treble2(x); }, [](auto& m, float x) { m.Channel(x > 0.5f); },
         [](auto& m, float x) { m.Style(x > 0.5f); }, [](auto& m, float x) { m.Gain1(x), m.Gain2(x); }});
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(EnglPowerball, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = EnglPowerball::Amp;
    // The last argument chooses channel one, whose knobs are the ones turned here.
    ExpectStackTurn<T>([](auto& m) { m.Bass1(1.0f); }, 2.08, -0.002, 0.0001, [](auto& m) { m.Channel(false); });
    ExpectStackTurn<T>([](auto& m) { m.Treble1Clean(1.0f); }, -2.355, 5.172, 0.0001, [](auto& m) { m.Channel(false); });
}
