/*
 * Compares the booster's output with its input, sample for sample at 0 dB and as a measured gain
 * at other settings.
 */
#include "Dorvek/FX/TWMO/Booster/Booster.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(Booster, ZeroDecibelsPassesTheBlockBitForBit)
{
    RunningModel<Booster::Module> rig;
    rig->Gain(0.0f);
    const auto input = TestSupport::WhiteNoise(1.0, 4096, 7);
    const auto output = rig.Render(input);
    // Exact equality leaves no room for rounding, filtering or delay at 0 dB.
    EXPECT_EQ(output, input);
}

TEST(Booster, GainInDecibelsIsTheMeasuredGain)
{
    for (float dB : {-12.0f, 6.0f, 20.0f}) {
        RunningModel<Booster::Module> rig;
        rig->Gain(dB);
        EXPECT_NEAR(rig.GainDbAt(1000.0), dB, 0.01) << dB << " dB";
    }
}
