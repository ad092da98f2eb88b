#include "Dorvek/FX/TWMO/BrekkaMH200/TWMO_BrekkaMH200_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<BrekkaMH200::Amp>;

namespace {
// Level of the last 128 frames of a quiet 1 kHz tone played for `frames`.
double TailLevelDb(Amp& amp, int frames)
{
    const auto out = amp.Render(Sine(1000.0, 1e-4, frames));
    return ToDb(Rms(std::span<const float>(out).last(128)));
}
} // namespace

TEST(BrekkaMH200, InitializeSetsTheDefaultTrimsOverEarlierOnes)
{
    BrekkaMH200::Amp amp;
    amp.GainAdjPre(9.0f), amp.TrimPowerAmpPre(4.0f), amp.TrimPowerAmpPost(2.0f);
    amp.Initialize();
    EXPECT_NEAR(amp.GainAdjPre(), -3.6f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPre(), 16.8f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPost(), -1.2f, 1e-4);
}

TEST(BrekkaMH200, BassBelowAThousandthIsStoredAsAThousandth)
{
    Amp amp;
    amp->Bass(0.0f);
    EXPECT_EQ(amp->Inspect().BassValue(), 0.001f);
    amp->Bass(0.0005f);
    EXPECT_EQ(amp->Inspect().BassValue(), 0.001f);
}

// A step of the knob reaches the sound as a 0.5 Hz glide: 63 % of the way after one time
// constant, and then the amp sounds as one set to the glided value.
TEST(BrekkaMH200, GainGlidesWithAHalfHertzTimeConstant)
{
    Amp gliding;
    gliding->Reset();
    gliding->Gain(1.0f);
    const int frames = 110 * 128;
    const double tau = 1.0 / (2.0 * std::numbers::pi * 0.5);
    const double expected = 0.5 + 0.5 * (1.0 - std::exp(-frames / 44100.0 / tau));
    const double glidedDb = TailLevelDb(gliding, frames);
    EXPECT_NEAR(gliding->Inspect().SmoothedGain(), expected, 0.002);
    EXPECT_NEAR((gliding->Inspect().SmoothedGain() - 0.5) / 0.5, 0.63, 0.01);

    Amp fixed;
    fixed->Gain(gliding->Inspect().SmoothedGain());
    fixed->Reset();
    EXPECT_NEAR(glidedDb, TailLevelDb(fixed, frames), 0.1);
}

// Reset in the middle of a glide: the next block plays at the knob's gain.
TEST(BrekkaMH200, ResetSnapsTheGainToTheKnob)
{
    Amp gliding, settled;
    gliding->Gain(0.9f);
    gliding.Render(Sine(1000.0, 1e-4, 4410));
    gliding->Reset();
    settled->Gain(0.9f);
    settled->Reset();
    EXPECT_EQ(gliding->Inspect().SmoothedGain(), 0.9f);
    EXPECT_NEAR(TailLevelDb(gliding, 4410), TailLevelDb(settled, 4410), 1e-3);
}

// The stack's letters: t is the bass pot (tapered), l the treble pot.
TEST(BrekkaMH200, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = BrekkaMH200::Amp;
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 3.719, -0.006, 1e-6);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -0.889, 4.794, 1e-6);
}

TEST(BrekkaMH200, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<BrekkaMH200::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Gain(x), m.Reset(); }, [](auto& m, float x) { m.Volume(0.2f + 0.8f * x); }},
        44100); // flat-out settings leave a slow settling tail behind the 7 Hz high-pass
}

TEST(BrekkaMH200, OutputStaysWithinThePowerAmpSwing)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f), amp->Reset();
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), BrekkaMH200::Amp::OutputBound());
    EXPECT_GT(Peak(out), 0.1);
}
