/*
 * Checks an amp model with one tone knob and two power modes: its trims, its silence at zero gain
 * or unset volume, the effect of each mode, stability and output bound. Levels are compared in dB
 * between separately built amps that differ in a single setting.
 */
#include "Dorvek/FX/TWMO/BrekkaWeeDread/TWMO_BrekkaWeeDread_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<BrekkaWeeDread::Amp>;

TEST(BrekkaWeeDread, InitializeSetsTheDefaultTrimsOverEarlierOnes)
{
    BrekkaWeeDread::Amp amp;
    amp.GainAdjPre(9.0f), amp.TrimPowerAmpPre(4.0f), amp.TrimPowerAmpPost(2.0f);
    amp.Initialize();
    EXPECT_NEAR(amp.GainAdjPre(), 3.0f, 1e-4);
    EXPECT_EQ(amp.TrimPowerAmpPre(), 0.0f);
    EXPECT_EQ(amp.TrimPowerAmpPost(), -10.2f);
    // A trim written after Initialize sticks, so callers must initialise first and adjust
    // afterwards.
    amp.TrimPowerAmpPost(-3.25f);
    EXPECT_EQ(amp.TrimPowerAmpPost(), -3.25f);
}

TEST(BrekkaWeeDread, SilentUntilTheVolumeIsSetAndAtGainZero)
{
    Amp amp;
    EXPECT_EQ(Peak(amp.Render(Sine(220.0, 0.5, 4410))), 0.0);
    // The same amp becomes audible once the volume is set, which ties the silence above to the
    // volume alone.
    amp->Volume(0.8f);
    EXPECT_GT(Peak(amp.Render(Sine(220.0, 0.5, 4410))), 0.01);
    ExpectSilentAfterSweepingDown<BrekkaWeeDread::Amp>(amp, [](auto& m, float x) { m.Gain(x); });
}

// The post trim moves the output by what it says, in either power mode.
TEST(BrekkaWeeDread, PostTrimScalesTheOutputInBothPowerModes)
{
    for (int mode : {0, 1}) {
        Amp quiet, loud;
        for (Amp* a : {&quiet, &loud})
            (*a)->Volume(0.7f), (*a)->Power(mode);
        // The other amp keeps the default of -10.2 dB, so the expected difference is -4.2 -
        // (-10.2) = 6 dB.
        loud->TrimPowerAmpPost(-4.2f);
        const double quietDb = ToDb(Rms(quiet.Render(Sine(220.0, 0.5, 8820))));
        const double loudDb = ToDb(Rms(loud.Render(Sine(220.0, 0.5, 8820))));
        // So tight a tolerance requires the trim to act as a plain gain, with no level-dependent
        // stage after it.
        EXPECT_NEAR(loudDb - quietDb, 6.0, 1e-3) << "mode " << mode;
    }
}

TEST(BrekkaWeeDread, PowerModesSoundDifferent)
{
    Amp low, high;
    low->Volume(0.7f), high->Volume(0.7f);
    // Only this amp is switched; the other plays in the mode it starts with.
    low->Power(0);
    const double lowDb = ToDb(Rms(low.Render(Sine(220.0, 1.0, 8820))));
    const double highDb = ToDb(Rms(high.Render(Sine(220.0, 1.0, 8820))));
    // The absolute value accepts either mode as the louder one.
    EXPECT_GT(std::abs(highDb - lowDb), 0.5);
}

// The tone filter's lift at 5 kHz, from half travel to the top, as its network gives.
TEST(BrekkaWeeDread, ToneLiftsTheTrebleAsItsNetworkDoes)
{
    using T = BrekkaWeeDread::Amp;
    // The volume must be raised first, as an amp with unset volume gives no signal to measure.
    ExpectStackTurn<T>([](auto& m) { m.Tone(1.0f); }, -0.184, 4.25, 1e-6, [](auto& m) { m.Volume(1.0f); });
}

TEST(BrekkaWeeDread, StaysStableAtEveryKnobEnd)
{
    // Power has two positions, so the knob value is split at 0.5 into mode 0 or 1. Volume stops at
    // 0.2 to keep the output audible.
    ExpectQuietTailAtEveryKnobEnd<BrekkaWeeDread::Amp>(
        {[](auto& m, float x) { m.Gain(x); }, [](auto& m, float x) { m.Tone(x); },
         [](auto& m, float x) { m.Volume(0.2f + 0.8f * x); }, [](auto& m, float x) { m.Power(x > 0.5f ? 1 : 0); }},
        44100); // flat-out settings leave a slow 7 Hz settling tail behind the high-passes
}

TEST(BrekkaWeeDread, OutputStaysWithinThePowerAmpSwing)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f), amp->Tone(1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), BrekkaWeeDread::Amp::OutputBound());
    // Full drive must also reach a tenth of the bound, so silence cannot pass.
    EXPECT_GT(Peak(out), 0.1 * BrekkaWeeDread::Amp::OutputBound());
}
