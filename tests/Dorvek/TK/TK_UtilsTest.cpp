/*
 * Checks the numeric helpers of Utils against values that can be worked out by hand: decibel
 * conversion both ways, an audio-taper curve, and a frequency pre-warp with its limits.
 */
#include "Dorvek/TK/TK_Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Vorn::Dorvek::TK::Utils;

TEST(TKUtils, DecibelsAndFactorsConvertBothWays)
{
    struct Case {
        float dB;
        float linear;
    };
    const Case cases[] = {{0.0f, 1.0f}, {20.0f, 10.0f}, {-20.0f, 0.1f}, {6.0205999f, 2.0f}, {-60.0f, 0.001f}};
    for (const Case& c : cases) {
        // The tolerance scales with the expected factor, so 0.001 is held to 1e-9 as strictly as
        // 10 is to 1e-5.
        EXPECT_NEAR(Utils::dB2Linear(c.dB), c.linear, c.linear * 1e-6f) << c.dB;
        EXPECT_NEAR(Utils::Linear2dB(c.linear), c.dB, 1e-4f) << c.linear;
    }
}

TEST(TKUtils, AudioTaperGivesATenthAtHalfTravel)
{
    EXPECT_NEAR(Utils::PotentiomerLogA(0.5f, 3.321928f), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(Utils::PotentiomerLogA(1.0f, 3.321928f), 1.0f);
    EXPECT_FLOAT_EQ(Utils::PotentiomerLogA(0.0f, 3.321928f), 0.0f);
}

TEST(TKUtils, PreWarpIsTheBilinearFrequencyMapClampedToSafeRange)
{
    const float fs = 44100.0f;
    // Low frequencies barely move; 1 kHz lands where the bilinear transform's tangent puts it.
    EXPECT_NEAR(Utils::PreWarpFreq(1000.0f, fs), fs / std::numbers::pi * std::tan(std::numbers::pi * 1000.0 / fs),
                1e-2);
    EXPECT_NEAR(Utils::PreWarpFreq(10.0f, fs), 10.0f, 1e-3f);
    EXPECT_EQ(Utils::PreWarpFreq(0.0f, fs), 0.0f);
    EXPECT_EQ(Utils::PreWarpFreq(-100.0f, fs), 0.0f);
    // 0.45 of 44100 is 19845 Hz. Everything above must give exactly this result, because the
    // tangent runs to infinity at 22050 Hz.
    const float atLimit = Utils::PreWarpFreq(0.45f * fs, fs);
    EXPECT_EQ(Utils::PreWarpFreq(0.49f * fs, fs), atLimit);
    EXPECT_EQ(Utils::PreWarpFreq(fs, fs), atLimit);
    EXPECT_TRUE(std::isfinite(atLimit));
}
