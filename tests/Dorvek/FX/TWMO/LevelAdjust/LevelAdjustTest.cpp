/*
 * Checks a gain stage with a held-peak meter by running constant blocks through it and reading
 * both the output and HeldPeak. The fixture sets the module up once and processes each block in
 * place. The held peak carries over between blocks, so a test that needs a clean meter builds a
 * new stage.
 */
#include "Dorvek/FX/TWMO/LevelAdjust/TWMO_LevelAdjust_Module.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Vorn::Dorvek::FX::TWMO::LevelAdjust::Module;

namespace {

struct RunningLevel {
    RunningLevel()
    {
        level.Initialize();
        level.SetSampleRate(44100.0f);
        level.SetMaxBufferSize(128);
    }
    std::vector<float> Run(std::vector<float> block)
    {
        level.Process(block.data(), block.data(), static_cast<int>(block.size()));
        return block;
    }
    Module level;
};

} // namespace

TEST(LevelAdjust, HeldPeakFallsTwentyDecibelsInPointThreeSeconds)
{
    RunningLevel stage;
    const auto in = TestSupport::Constant(128, 0.5f);
    EXPECT_EQ(stage.Run(in), in); // 0 dB
    EXPECT_FLOAT_EQ(stage.level.HeldPeak(), 0.5f);
    stage.Run(std::vector<float>(128, 0.0f));
    // A fall of 20 dB in 13230 samples is a factor of 10^(−128/13230) = 0.97797 over this block of
    // 128, which takes 0.5 to 0.48898.
    EXPECT_NEAR(stage.level.HeldPeak(), 0.48898f, 2e-5f);

    // 0.3 s = 13230 samples, in 105 blocks of 126.
    RunningLevel fall;
    fall.Run(in);
    for (int block = 0; block < 105; ++block)
        fall.Run(std::vector<float>(126, 0.0f));
    EXPECT_NEAR(fall.level.HeldPeak(), 0.05f, 2e-4f);
}

TEST(LevelAdjust, LevelAppliesTenToTheDecibelsOverTwenty)
{
    for (float dB : {-20.0f, -6.0f, 0.0f, 3.0f, 20.0f}) {
        // A new stage for each level keeps the peak held at one level out of the next reading.
        RunningLevel stage;
        stage.level.Level(dB);
        const auto out = stage.Run(TestSupport::Constant(16, 0.01f));
        EXPECT_NEAR(out[7] / 0.01f, std::pow(10.0f, dB / 20.0f), 1e-4f) << dB;
        EXPECT_NEAR(stage.level.HeldPeak(), 0.01f * std::pow(10.0f, dB / 20.0f), 1e-6f) << dB;
    }
}

TEST(LevelAdjust, SwitchingTheMeterOffClearsItAndScalesWholeGroupsOfFour)
{
    RunningLevel stage;
    stage.level.Level(6.0f);
    stage.Run(TestSupport::Constant(128, 0.4f));
    EXPECT_GT(stage.level.HeldPeak(), 0.7f);
    stage.level.EnableMeter(false);
    EXPECT_EQ(stage.level.HeldPeak(), 0.0f);

    const std::vector<float> in = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    // The filler 7 shows which samples get written: with the meter off, six samples hold one whole
    // group of four, and the last two stay untouched.
    std::vector<float> out(6, 7.0f);
    stage.level.Process(in.data(), out.data(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[static_cast<std::size_t>(i)], in[static_cast<std::size_t>(i)] * 1.9952623f, 1e-6f);
    EXPECT_EQ(out[4], 7.0f);
    EXPECT_EQ(out[5], 7.0f);
    EXPECT_EQ(stage.level.HeldPeak(), 0.0f);
}
