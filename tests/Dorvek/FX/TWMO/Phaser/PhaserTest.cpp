#include "Dorvek/FX/TWMO/Phaser/Phaser.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {

// The response of a fast-sweeping phaser, run from rest in blocks of `block`, to a click
// at sample `at`, over the `length` samples from the click on. Silence before the click
// leaves the all-passes at rest, so the response shows only the coefficient set in force.
std::vector<float> ClickResponse(int block, int at, int length)
{
    RunningModel<Phaser::Module> rig(block);
    rig->Speed(1.0f);                                     // 7 Hz: a new set every frame on the steep part of the sweep
    const int blocks = (at + length + block - 1) / block; // whole blocks only
    const auto out = rig.Render(TestSupport::Impulse(blocks * block, at), block);
    return {out.begin() + at, out.begin() + at + length};
}

} // namespace

TEST(Phaser, In32SampleBlocksTheCoefficientsChangeOnEverySecondBlock)
{
    // Frames of 64 samples end with the odd blocks, which load the new set before they
    // are filtered: blocks 2k−1 and 2k share a set, blocks 2k and 2k+1 do not.
    for (int j = 41; j < 61; ++j) {
        const bool sameSet = ClickResponse(32, 32 * j, 32) == ClickResponse(32, 32 * (j + 1), 32);
        EXPECT_EQ(sameSet, j % 2 == 1) << "blocks " << j << " and " << j + 1;
    }
}

TEST(Phaser, In128SampleBlocksTheCoefficientsChangeTwicePerBlock)
{
    const int block = 128 * 12;
    EXPECT_EQ(ClickResponse(128, block, 32), ClickResponse(128, block + 32, 32));
    EXPECT_NE(ClickResponse(128, block, 64), ClickResponse(128, block + 64, 64));
    EXPECT_NE(ClickResponse(128, block + 64, 64), ClickResponse(128, block + 128, 64));
}

TEST(Phaser, SyncFollowsTheTempoNeverBelowATenthOfAHertz)
{
    // The level of a steady 1 kHz tone, read every 10 ms, rises and falls once per sweep as
    // the notches pass it.
    auto sweepRateHz = [](float bpm, Vorn::Dorvek::TK::BPM::TimeDivision division, double seconds) {
        RunningModel<Phaser::Module> rig;
        rig->BPMSync(true);
        rig->Speed(bpm, division, Vorn::Dorvek::TK::BPM::kStraight);
        const auto out = rig.Render(TestSupport::Sine(1000.0, 0.5, static_cast<int>(seconds * 44100)));
        std::vector<double> levels;
        for (size_t start = 0; start + 441 <= out.size(); start += 441)
            levels.push_back(TestSupport::Rms(std::span<const float>(out.data() + start, 441)));
        return StompTesting::ModulationRateHz(levels, 100.0, 0.03, 10.0);
    };
    EXPECT_NEAR(sweepRateHz(120.0f, Vorn::Dorvek::TK::BPM::kQuarter, 4.0), 2.0, 0.03);
    EXPECT_NEAR(sweepRateHz(2.0f, Vorn::Dorvek::TK::BPM::kWhole, 30.0), 0.1, 0.002); // 1/120 Hz asked
}
