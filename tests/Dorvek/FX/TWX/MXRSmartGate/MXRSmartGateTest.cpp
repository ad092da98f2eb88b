/*
 * Renders synthetic signals through the gate and checks the output samples, the LED and the gain
 * of quiet and loud tones. Each test starts from a rig of its own, while the LED test renders
 * twice on one rig, so its loud tone meets the state that silence left.
 */
#include "Dorvek/FX/TWX/MXRSmartGate/MXRSmartGate.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWX;
using TestSupport::RunningModel;
using Gate = MXRSmartGate::Module;

TEST(MXRSmartGate, AModeOutsideTheThreeWritesSilence)
{
    RunningModel<Gate> rig;
    rig->Mode(static_cast<Gate::ModeID>(3));
    const auto out = rig.Render(TestSupport::WhiteNoise(0.8, 4096, 2));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST(MXRSmartGate, LedIsLitOnSilenceAndDarkAtFullLevel)
{
    RunningModel<Gate> rig;
    rig.Render(TestSupport::Constant(4096, 0.0f));
    EXPECT_EQ(rig->GateLed(), 1.0f);
    rig.Render(TestSupport::Sine(440.0, 1.0, 4096));
    EXPECT_EQ(rig->GateLed(), 0.0f);
}

TEST(MXRSmartGate, FullModeTurnsQuietSignalsDownByThirtyDecibels)
{
    RunningModel<Gate> rig;
    rig->TriggerLevel(1.0f); // trigger gain 0 dB
    // An amplitude of 0.001 is -60 dB and 0.9 is about -0.9 dB, so the two lines measure far below
    // and near full level.
    EXPECT_NEAR(rig.GainDbAt(200.0, 0.001), -30.0, 0.3);
    EXPECT_NEAR(rig.GainDbAt(200.0, 0.9), 0.0, 0.5); // full level opens the gate
}

TEST(MXRSmartGate, MidAndHissModesOnlyTakeTheTrebleAway)
{
    for (Gate::ModeID mode : {Gate::Mid, Gate::Hiss}) {
        SCOPED_TRACE(mode);
        RunningModel<Gate> rig;
        rig->Mode(mode);
        rig->TriggerLevel(1.0f);
        EXPECT_NEAR(rig.GainDbAt(100.0, 0.001), 0.0, 0.5);
        EXPECT_LT(rig.GainDbAt(12000.0, 0.001), -15.0);
    }
}
