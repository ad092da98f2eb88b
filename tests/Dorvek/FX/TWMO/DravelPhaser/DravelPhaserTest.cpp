/*
 * Tests the phaser's low-frequency oscillator through its reported value, then the feedback path
 * through its sound. The oscillator advances with the number of samples processed, in frames of
 * 64, so the tests control its time by choosing how much they render.
 */
#include "Dorvek/FX/TWMO/DravelPhaser/DravelPhaser.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(DravelPhaser, LfoValueChangesOnlyAtFrameEndsAndIsZeroAfterReset)
{
    RunningModel<DravelPhaser::Module> rig(4);
    rig->Speed(1.0f); // 20 Hz
    rig->Freq(0.5f);
    rig->Int(0.5f);
    auto block = TestSupport::Sine(440.0, 0.5, 4);
    float previous = rig->GetLFOValue();
    int changes = 0;
    // 640 blocks of 4 samples make 2560 samples, or 40 frames, so at most 40 changes can be
    // counted and the limit of 35 leaves little room for a stalled oscillator.
    for (int k = 0; k < 16 * 40; ++k) {
        rig.Process(block.data(), 4);
        const float value = rig->GetLFOValue();
        const bool frameEnded = k % 16 == 15; // 64 samples = 16 blocks of 4
        if (!frameEnded) {
            ASSERT_EQ(value, previous) << "block " << k;
        }
        changes += value != previous;
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        previous = value;
    }
    EXPECT_GT(changes, 35); // a 20 Hz triangle moves on from frame to frame
    rig->Reset();
    EXPECT_EQ(rig->GetLFOValue(), 0.0f);
}

TEST(DravelPhaser, ANegativeSpeedFromAPresetRunsAtTheSlowestRate)
{
    RunningModel<DravelPhaser::Module> rig;
    rig->Speed(-2.0f);
    const auto values = [&] {
        std::vector<float> v;
        for (int k = 0; k < 10; ++k) {
            // Silence is enough, as the oscillator runs on whatever the input holds. Ten half
            // seconds cover the rising half of a 10 second cycle; one more would pass the peak and
            // turn the steps negative.
            rig.Render(TestSupport::Constant(44100 / 2, 0.0f));
            v.push_back(rig->GetLFOValue());
        }
        return v;
    }();
    // 0.1 Hz: the triangle climbs 0.1 per half second for the first five seconds.
    for (size_t k = 1; k < values.size(); ++k)
        EXPECT_NEAR(values[k] - values[k - 1], 0.1f, 0.01f) << k;
}

TEST(DravelPhaser, FeedbackStaysStableAtFullIntensity)
{
    RunningModel<DravelPhaser::Module> rig;
    rig->Speed(0.3f);
    rig->Freq(0.2f);
    rig->Int(1.0f);
    const auto out = rig.Render(TestSupport::WhiteNoise(0.5, 10 * 44100, 5));
    EXPECT_TRUE(TestSupport::AllFinite(out));
    // Looks at the last of ten seconds, by which time a feedback loop that grows would have left
    // the bound far behind.
    EXPECT_LT(TestSupport::Peak(std::span<const float>(out.data() + 9 * 44100, 44100)), 8.0);
}
