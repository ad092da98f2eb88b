/*
 * Checks an amp with two channels, each with its own gain knob: GainN for channel 0 and GainB for
 * channel 1. Most tests compare the gain of two amps that differ in one setting, using a very weak
 * probe so that the amp's curves stay close to linear. Others drive it hard to check the output
 * bound, or move knobs to their ends to check for silence and stability.
 */
#include "Dorvek/FX/TWMO/MarshallJTM45MkIINonFlexi/TWMO_MarshallJTM45MkIINonFlexi_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<MarshallJTM45MkIINonFlexi::Amp>;

TEST(MarshallJTM45MkIINonFlexi, PresenceOneLiftsTenDecibelsAtTwoPointEightKilohertz)
{
    // The flat amp keeps its default presence, so the lift is measured against that default.
    Amp flat, lifted;
    lifted->Presence(1.0f);
    // The peak is broad (Q 0.3): a tenth of its height is still there at 20 Hz.
    for (auto [hz, dB] : {std::pair{2800.0, 10.0}, std::pair{20.0, 0.0}}) {
        const double lift = GainDbAt(lifted.Processor(), hz, 1e-5) - GainDbAt(flat.Processor(), hz, 1e-5);
        EXPECT_NEAR(lift, dB, 0.05) << hz << " Hz";
    }
}

TEST(MarshallJTM45MkIINonFlexi, BassZeroIsStoredBackAsOneHundredth)
{
    Amp amp;
    amp->Bass(0.0f);
    // The knob value itself is raised to 0.01, and the comparison below shows that the sound
    // matches an amp set to 0.01 directly.
    EXPECT_FLOAT_EQ(amp->Inspect().BassValue(), 0.01f);
    Amp other;
    other->Bass(0.01f);
    EXPECT_NEAR(GainDbAt(amp.Processor(), 100.0, 1e-5), GainDbAt(other.Processor(), 100.0, 1e-5), 1e-3);
}

TEST(MarshallJTM45MkIINonFlexi, BrightGainBeyondItsRangeActsAsItsEnds)
{
    for (auto [outside, end] : {std::pair{0.0f, 0.01f}, std::pair{1.0f, 0.999f}}) {
        Amp a, b;
        // GainB is heard on channel 1, so both amps switch to it before the gains are compared.
        a->Channel(1), b->Channel(1);
        a->GainB(outside), b->GainB(end);
        EXPECT_NEAR(GainDbAt(a.Processor(), 500.0, 1e-5), GainDbAt(b.Processor(), 500.0, 1e-5), 1e-3) << outside;
    }
}

TEST(MarshallJTM45MkIINonFlexi, NormalGainZeroIsSilentAlsoRightAfterSweepingItDown)
{
    Amp amp;
    ExpectSilentAfterSweepingDown<MarshallJTM45MkIINonFlexi::Amp>(amp, [](auto& m, float x) { m.GainN(x); });
}

TEST(MarshallJTM45MkIINonFlexi, AnUnknownChannelPassesThePreAmpWithoutAGainNetwork)
{
    Amp normal, none;
    normal->GainN(0.0f); // the normal network at 0 passes nothing
    none->GainN(0.0f);
    // Both amps have GainN at 0, so the signal that gets through here shows that channel 2 skips
    // the gain network instead of falling back to the normal one.
    none->Channel(2);
    EXPECT_LT(GainDbAt(normal.Processor(), 500.0, 1e-5), -120.0);
    EXPECT_GT(GainDbAt(none.Processor(), 500.0, 1e-5), 0.0);
}

TEST(MarshallJTM45MkIINonFlexi, OutputStaysWithinThePowerCurvesSwing)
{
    for (int channel : {0, 1}) {
        Amp amp;
        amp->Channel(channel);
        // Both gains are turned up so that the same lines drive either channel fully.
        amp->GainN(1.0f), amp->GainB(1.0f), amp->Presence(1.0f);
        const auto out = amp.Render(WhiteNoise(10.0, 44100));
        EXPECT_LE(Peak(out), MarshallJTM45MkIINonFlexi::Amp::OutputBound());
        // The lower limit is half of 26.79 × 10^(−1.775), about 0.225. It shows that the noise
        // really drives the output, so the bound above is not met by a quiet amp.
        EXPECT_GT(Peak(out), 0.5 * 26.79 * std::pow(10.0, -1.775));
    }
}

TEST(MarshallJTM45MkIINonFlexi, StaysStableAtEveryKnobEnd)
{
    // No knob in this list changes the channel, so the gain swept is GainN, which belongs to the
    // channel a new amp starts on.
    ExpectQuietTailAtEveryKnobEnd<MarshallJTM45MkIINonFlexi::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.GainN(x); }, [](auto& m, float x) { m.Presence(x); }});
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(MarshallJTM45MkIINonFlexi, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = MarshallJTM45MkIINonFlexi::Amp;
    // The first figure is for the lows and the second for the highs: full bass lifts the lows by
    // 1.74 and barely moves the highs, while full treble does mostly the reverse.
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 1.74, -0.005, 1e-05);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -0.767, 4.149, 1e-05);
}
