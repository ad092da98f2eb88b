/*
 * Checks an amp model's default trims, knob clamps, tone stack, stability and output bound by
 * running it through RunningModel. The volume starts out silent, so tests that need sound set it
 * first.
 */
#include "Dorvek/FX/TWMO/BrekkaMH30/TWMO_BrekkaMH30_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<BrekkaMH30::Amp>;

TEST(BrekkaMH30, InitializeSetsTheDefaultTrimsOverEarlierOnes)
{
    BrekkaMH30::Amp amp;
    // None of these values is a default, so the readback shows that Initialize replaced them.
    amp.GainAdjPre(9.0f), amp.TrimPowerAmpPre(4.0f), amp.TrimPowerAmpPost(2.0f);
    amp.Initialize();
    EXPECT_NEAR(amp.GainAdjPre(), 0.0f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPre(), 0.0f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPost(), -9.6f, 1e-4);
}

TEST(BrekkaMH30, SilentUntilTheVolumeIsSetAndAtGainZero)
{
    Amp amp;
    // The peak is exactly zero, not merely small, because the volume has not been set yet.
    EXPECT_EQ(Peak(amp.Render(Sine(220.0, 0.5, 4410))), 0.0);
    amp->Volume(0.8f);
    EXPECT_GT(Peak(amp.Render(Sine(220.0, 0.5, 4410))), 0.01);
    // The volume stays at 0.8 from above, so the silence reached here is the gain knob's doing.
    ExpectSilentAfterSweepingDown<BrekkaMH30::Amp>(amp, [](auto& m, float x) { m.Gain(x); });
}

TEST(BrekkaMH30, BassAndMidAreHeldAtOneHundredth)
{
    Amp amp;
    // Mid gets a negative value to show that the lower clamp also catches input outside the knob's
    // range.
    amp->Bass(0.0f), amp->Mid(-1.0f);
    EXPECT_EQ(amp->Inspect().BassValue(), 0.01f);
    EXPECT_EQ(amp->Inspect().MidValue(), 0.01f);
    amp->Bass(2.0f);
    EXPECT_EQ(amp->Inspect().BassValue(), 1.0f);
}

// The stack's letters: t is the bass pot (tapered), l the treble pot.
TEST(BrekkaMH30, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = BrekkaMH30::Amp;
    // Without this setup the amp would be silent and the stack's turn could not be measured.
    auto loud = [](T& m) { m.Volume(1.0f); };
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 6.153, -0.016, 1e-6, loud);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -0.359, 4.544, 1e-6, loud);
}

TEST(BrekkaMH30, StaysStableAtEveryKnobEnd)
{
    // Volume covers 0.2 to 1.0 only, because at zero the output would be silent and prove nothing
    // about stability.
    ExpectQuietTailAtEveryKnobEnd<BrekkaMH30::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Gain(x); }, [](auto& m, float x) { m.Volume(0.2f + 0.8f * x); }},
        44100); // flat-out settings leave a slow 7 Hz settling tail behind the high-passes
}

TEST(BrekkaMH30, OutputStaysWithinThePowerAmpSwing)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), BrekkaMH30::Amp::OutputBound());
    // Rules out a pass by near silence.
    EXPECT_GT(Peak(out), 0.1);
}
