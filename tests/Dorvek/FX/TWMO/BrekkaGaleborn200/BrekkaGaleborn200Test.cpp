/*
 * Drives a two-channel amp model through RunningModel, rendering test tones and noise and judging
 * the result by level or by comparing whole outputs. The two channel helpers put a model into a
 * known mid-travel state, and a test then moves just the knobs it is about, so the preset has to
 * come first. Comparisons between fresh amps are exact, sample for sample, which works because
 * each run starts from the same state. Checks for silence skip the start of the render and measure
 * the later part.
 */
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <span>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using T = BrekkaGaleborn200::Amp;
using Amp = RunningModel<T>;

namespace {
// Channel 1 is selected by the value 1; its volume is full so that the stages before it are easy
// to measure.
void Channel1(T& m) { m.Channel(1), m.Gain1(0.5f), m.Volume1(1.0f), m.Shape(0.5f); }

// Channel 2 is selected by the value 0, not 2.
void Channel2(T& m) { m.Channel(0), m.Gain2(0.5f), m.Volume2(1.0f), m.Bass(0.5f), m.Mid(0.5f), m.Treble(0.5f); }

// Plays a note on a channel with its gain knob at x.
std::vector<float> Played(void (*set)(T&), float x)
{
    // A new amp for each call keeps one run's state out of the next, so two results can be
    // compared with exact equality.
    Amp amp;
    set(*amp);
    // The preset has just written 0.5 to its own gain, so x must be written after it.
    amp->Gain1(x), amp->Gain2(x);
    return amp.Render(Sine(220.0, 0.5, 4410));
}
} // namespace

TEST(BrekkaGaleborn200, InitializeSetsTheDefaultTrimsOverEarlierOnes)
{
    T amp;
    // Zero differs from all three defaults, so reading the defaults back proves that Initialize
    // overwrote these values.
    amp.GainAdjPre(0.0f), amp.TrimPowerAmpPre(0.0f), amp.TrimPowerAmpPost(0.0f);
    amp.Initialize();
    EXPECT_NEAR(amp.GainAdjPre(), 14.482756f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPre(), 22.758616f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPost(), 1.2f, 1e-4);
}

TEST(BrekkaGaleborn200, VolumeLawAndASilentChannelAtVolumeZero)
{
    EXPECT_EQ(T::VolumeLaw(0.0f), 0.0f);
    // Half travel gives 0.0916, about -20.8 dB, far below the 0.5 of a linear law.
    EXPECT_NEAR(T::VolumeLaw(0.5f), 0.0916, 5e-5);
    EXPECT_NEAR(T::VolumeLaw(1.0f), 1.0f, 1e-6);
    Amp amp;
    Channel1(*amp);
    amp->Volume1(0.0f);
    // This first render is thrown away, and the check below also skips half of the second, so
    // 15435 samples pass before silence is demanded.
    amp.Render(Sine(220.0, 0.5, 4410));
    const auto out = amp.Render(Sine(220.0, 0.5, 22050));
    EXPECT_LT(Peak(std::span<const float>(out).subspan(11025)), 1e-6);
}

TEST(BrekkaGaleborn200, KnobClampsAreWrittenBack)
{
    Amp amp;
    amp->Shape(0.0f);
    // Exact equality holds because the stored value is the clamp limit itself: 0 becomes 0.001
    // here, and 1 becomes 0.999 below.
    EXPECT_EQ(amp->Inspect().ShapeValue(), 0.001f);
    amp->Shape(1.0f);
    EXPECT_EQ(amp->Inspect().ShapeValue(), 0.999f);
    amp->Bass(0.0f), amp->Mid(2.0f);
    EXPECT_EQ(amp->Inspect().BassValue(), 0.01f);
    EXPECT_EQ(amp->Inspect().MidValue(), 1.0f);
}

TEST(BrekkaGaleborn200, GainBeyondTheTableEndsPlaysAsTheEnds)
{
    EXPECT_EQ(Played(Channel1, 0.0f), Played(Channel1, 0.001f));
    EXPECT_EQ(Played(Channel1, 1.0f), Played(Channel1, 0.999f));
    // Guards the two equalities above, which would also pass if the gain knob did nothing.
    EXPECT_NE(Played(Channel1, 0.999f), Played(Channel1, 0.5f));
    EXPECT_EQ(Played(Channel2, 0.0f), Played(Channel2, 0.001f));
    EXPECT_EQ(Played(Channel2, 1.0f), Played(Channel2, 0.999f));
    EXPECT_NE(Played(Channel2, 0.999f), Played(Channel2, 0.5f));
}

// Level 0 skips the reverb path altogether: the run equals one that never had a reverb.
TEST(BrekkaGaleborn200, ReverbLevelZeroIsTheRunWithoutTheReverbPath)
{
    Amp plain, closed, open;
    for (Amp* a : {&plain, &closed, &open})
        Channel1(**a);
    // The level is raised and closed again before any audio runs, so the earlier 0.6 must leave no
    // trace in the output.
    closed->ReverbLevel(0.6f), closed->ReverbLevel(0.0f);
    open->ReverbLevel(0.6f);
    const auto note = Sine(330.0, 0.3, 8820);
    const auto a = plain.Render(note), b = closed.Render(note), c = open.Render(note);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(BrekkaGaleborn200, AttenuatorAtOneSilencesTheOutput)
{
    Amp amp;
    Channel1(*amp);
    amp->Atten(1.0f);
    const auto out = amp.Render(Sine(220.0, 0.5, 8820));
    EXPECT_LT(Peak(std::span<const float>(out).subspan(4410)), 1e-6);
}

// Another channel value plays neither pre-amp: the shelf goes straight to the power section.
TEST(BrekkaGaleborn200, OtherChannelValuesPlayNeitherPreAmp)
{
    Amp one, two, other;
    Channel1(*one), Channel2(*two), Channel1(*other);
    // Everything but the channel value stays as in the first amp, so a difference between the two
    // outputs comes from the selection alone.
    other->Channel(7);
    const auto note = Sine(220.0, 0.05, 4410);
    const auto a = one.Render(note), b = two.Render(note), c = other.Render(note);
    EXPECT_GT(Rms(c), 1e-4);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
}

// Channel 1's stack against its network: shape from half travel to either end.
TEST(BrekkaGaleborn200, ShapeTurnsChannelOnesStackAsItsNetworkDoes)
{
    // The pairs are level changes in dB, lows first and highs second: full travel tilts the
    // response towards the highs, while zero lowers both.
    ExpectStackTurn<T>([](auto& m) { m.Shape(1.0f); }, -2.479, 2.071, 1e-11, Channel1);
    ExpectStackTurn<T>([](auto& m) { m.Shape(0.0f); }, -5.717, -4.223, 1e-11, Channel1);
}

// Channel 2's derived stack: bass sets the lows, treble the highs.
TEST(BrekkaGaleborn200, BassAndTrebleTurnChannelTwosStack)
{
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 4.309, -0.011, 1e-11, Channel2);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -1.85, 4.861, 1e-11, Channel2);
}

TEST(BrekkaGaleborn200, StaysStableAtEveryKnobEnd)
{
    for (void (*channel)(T&) : {Channel1, Channel2}) {
        // The channel preset runs inside the first setter, ahead of Bass and Shape, so it cannot
        // undo them. Volume is mapped to 0.2 to 1.0, since a volume of zero would make the tail
        // quiet whatever the other knobs do.
        ExpectQuietTailAtEveryKnobEnd<T>(
            {[channel](auto& m, float x) { channel(m), m.Bass(x), m.Shape(x); }, [](auto& m, float x) { m.Mid(x); },
             [](auto& m, float x) { m.Treble(x); }, [](auto& m, float x) { m.Gain1(x), m.Gain2(x); },
             [](auto& m, float x) { m.Volume1(0.2f + 0.8f * x), m.Volume2(0.2f + 0.8f * x); }},
            44100);
    }
}

TEST(BrekkaGaleborn200, OutputStaysWithinTheOutputCurve)
{
    Amp amp;
    Channel1(*amp);
    amp->Gain1(1.0f), amp->ReverbLevel(1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), T::OutputBound());
    // The lower limit keeps a silent or very weak output from passing the bound check above.
    EXPECT_GT(Peak(out), 0.1 * T::OutputBound());
}
