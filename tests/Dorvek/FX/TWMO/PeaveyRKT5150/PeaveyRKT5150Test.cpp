/*
 * Tests the amp through its audio output: the presence peak, silence at zero gain, the output
 * bound, stability at the knob ends and the turn of the tone stack. The differences in gain are
 * taken between two amps, so that their common response cancels.
 */
#include "Dorvek/FX/TWMO/PeaveyRKT5150/TWMO_PeaveyRKT5150_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<PeaveyRKT5150::Amp>;

// Deleting an amp through a base pointer is undefined behaviour unless the destructor is virtual.
static_assert(std::has_virtual_destructor_v<PeaveyRKT5150::Amp>);

TEST(PeaveyRKT5150, PresenceOneIsANineDecibelPeakAt110Hz)
{
    Amp flat, peaked;
    peaked->Presence(1.0f);
    // The flat amp never sets Presence, so this also relies on the knob starting without a peak.
    // The tiny level of 1e-6 keeps the distortion stages close to linear.
    EXPECT_NEAR(GainDbAt(peaked.Processor(), 110.0, 1e-6) - GainDbAt(flat.Processor(), 110.0, 1e-6), 9.0, 0.05);
    EXPECT_NEAR(GainDbAt(peaked.Processor(), 2000.0, 1e-6) - GainDbAt(flat.Processor(), 2000.0, 1e-6), 0.0, 0.3);
}

TEST(PeaveyRKT5150, GainZeroIsSilentAlsoRightAfterSweepingItDown)
{
    Amp amp;
    ExpectSilentAfterSweepingDown<PeaveyRKT5150::Amp>(amp, [](auto& m, float x) { m.Gain(x); });
}

TEST(PeaveyRKT5150, OutputStaysWithinTheOutputStagesSwing)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f), amp->Presence(1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), PeaveyRKT5150::Amp::OutputBound());
    // Without a lower limit, a silent amp would pass the bound above.
    EXPECT_GT(Peak(out), 0.1);
}

TEST(PeaveyRKT5150, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<PeaveyRKT5150::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Gain(x); }, [](auto& m, float x) { m.Presence(x); }});
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(PeaveyRKT5150, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = PeaveyRKT5150::Amp;
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 1.853, 0.018, 1e-06);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, 0.086, 3.616, 1e-06);
}
