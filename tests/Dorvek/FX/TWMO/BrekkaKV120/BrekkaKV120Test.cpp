#include "Dorvek/FX/TWMO/BrekkaKV120/TWMO_BrekkaKV120_Amp.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<BrekkaKV120::Amp>;

namespace {
double StackGainDb(float bass, float treble, double hz)
{
    Vorn::Dorvek::TK::Filter::FilterOrder4_NEON stack;
    stack.Initialize();
    BrekkaKV120::Amp::DesignToneStack(stack, bass, treble, 44100.0f);
    return GainDbAt([&](float* io, int n) { stack.Process(io, n); }, hz);
}
} // namespace

// With the built-in knob values the stack is nearly flat, 16 to 18 dB down.
TEST(BrekkaKV120, ToneStackAtItsFixedValues)
{
    EXPECT_NEAR(StackGainDb(0.5f, 0.5f, 50.0), -18.0, 0.5);
    EXPECT_NEAR(StackGainDb(0.5f, 0.5f, 1000.0), -16.7, 0.5);
    EXPECT_NEAR(StackGainDb(0.5f, 0.5f, 8000.0), -17.4, 0.5);
}

// Bass sets the lows and treble the highs; tapers beyond the clamp act as its ends.
TEST(BrekkaKV120, BassAndTrebleSetTheirEndsOfTheStack)
{
    EXPECT_NEAR(StackGainDb(0.0f, 0.5f, 50.0), -30.0, 2.0);
    EXPECT_NEAR(StackGainDb(1.0f, 0.5f, 50.0), -2.0, 1.0);
    EXPECT_NEAR(StackGainDb(0.5f, 0.0f, 8000.0), -33.0, 2.0);
    EXPECT_NEAR(StackGainDb(0.5f, 1.0f, 8000.0), -1.0, 1.0);
    EXPECT_EQ(StackGainDb(0.1f, 0.5f, 50.0), StackGainDb(0.0f, 0.5f, 50.0));
}

// At its construction values the head is a bright drive, not a fizz: a note comes out at a
// guitar amp's level with most of its energy below 5 kHz, and loud noise stays within the
// power amp's swing.
TEST(BrekkaKV120, SoundsWithinItsPowerAmpSwing)
{
    Amp amp;
    const auto note = amp.Render(Sine(220.0, 0.5, 8820));
    EXPECT_GT(ToDb(Rms(note)), -20.0);
    EXPECT_LT(EnergyFractionAbove(note, 5000.0), 0.1);
    const auto noise = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(noise), BrekkaKV120::Amp::OutputBound());
}
