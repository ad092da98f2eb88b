/*
 * Measures how the gain, tone and volume knobs change the pedal's small-signal gain. Every check
 * goes through one helper, and the knob laws are read as differences between two settings so that
 * the fixed gain cancels.
 */
#include "Dorvek/FX/TWMO/BrekkaDistortion/BrekkaDistortion.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {
// Builds a new rig on each call, so no filter state carries over. The 1e-5 level keeps the clipper
// near its linear slope.
double SmallSignalGainDb(float gain, float tone, float volume, double hz)
{
    RunningModel<BrekkaDistortion::Module> rig;
    rig->Gain(gain);
    rig->Tone(tone);
    rig->Volume(volume);
    return rig.GainDbAt(hz, 1e-5);
}
} // namespace

TEST(BrekkaDistortion, GainZeroStillDrivesTheClipperWithSevenPercentOfFullDrive)
{
    // Drive into the clipper is 10·(0.07 + 0.93·gain): full gain is 1/0.07 = +23.1 dB more.
    EXPECT_NEAR(SmallSignalGainDb(1.0f, 0.5f, 1.0f, 1000.0) - SmallSignalGainDb(0.0f, 0.5f, 1.0f, 1000.0),
                20.0 * std::log10(1.0 / 0.07), 0.05);
    // The difference above says nothing about absolute level; this floor shows that gain zero
    // still passes signal.
    EXPECT_GT(SmallSignalGainDb(0.0f, 0.5f, 1.0f, 1000.0), -40.0);
}

TEST(BrekkaDistortion, VolumeHasAnAudioTaper)
{
    // Half travel gives a tenth of the amplitude, where a linear knob would give -6 dB.
    EXPECT_NEAR(SmallSignalGainDb(0.5f, 0.5f, 0.5f, 1000.0) - SmallSignalGainDb(0.5f, 0.5f, 1.0f, 1000.0), -20.0, 0.05);
}

TEST(BrekkaDistortion, ToneShelfLiftsTheTrebleAndLeavesTheBass)
{
    EXPECT_GT(SmallSignalGainDb(0.5f, 1.0f, 1.0f, 5000.0) - SmallSignalGainDb(0.5f, 0.0f, 1.0f, 5000.0), 12.0);
    EXPECT_NEAR(SmallSignalGainDb(0.5f, 1.0f, 1.0f, 60.0) - SmallSignalGainDb(0.5f, 0.0f, 1.0f, 60.0), 0.0, 0.5);
}
