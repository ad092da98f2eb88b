/*
 * Checks the fuzz by its waveform limits, by exact silence and by the pitch of its rectified
 * output.
 */
#include "Dorvek/FX/TWMO/Octavia/Octavia.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(Octavia, BeforeTheVolumeTheSignalStaysBetweenMinus1AndPlus0_05)
{
    RunningModel<Octavia::Module> rig;
    rig->Fuzz(1.0f);
    rig->Volume(1.0f);
    const float volume = 14.1254f; // 23 dB at full volume
    const auto out = rig.Render(TestSupport::SineSweep(80.0, 2000.0, 1.0, 2 * 44100));
    // Dividing by the volume gain, 10^(23/20) = 14.1254, brings the samples back to the level
    // ahead of the volume, where the limits hold.
    const float top = *std::max_element(out.begin(), out.end()) / volume;
    const float bottom = *std::min_element(out.begin(), out.end()) / volume;
    EXPECT_LE(top, 0.05f * (1.0f + 1e-5f));
    EXPECT_GE(bottom, -1.0f * (1.0f + 1e-5f));
    // These two checks show that the sweep reaches both limits, so a quiet output cannot pass the
    // ones above.
    EXPECT_GT(top, 0.049f);
    EXPECT_LT(bottom, -0.99f);
}

TEST(Octavia, SilenceGivesSilenceFromTheFirstSample)
{
    // The rectified −0.05 bias is a constant 0.05 that the DC blocker starts settled on.
    RunningModel<Octavia::Module> rig;
    rig->Volume(1.0f);
    EXPECT_EQ(TestSupport::Peak(rig.Render(TestSupport::Constant(44100, 0.0f))), 0.0);
}

TEST(Octavia, RectificationDoublesThePitch)
{
    RunningModel<Octavia::Module> rig;
    rig->Fuzz(0.0f);
    rig->Volume(1.0f);
    const auto out = rig.Render(TestSupport::Sine(220.0, 0.3, 44100));
    // The first half of the render is left out, so the start-up does not disturb the pitch
    // estimate.
    const std::span<const float> tail(out.data() + 22050, 22050);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(tail, 100.0, 2000.0), 440.0, 2.0);
}
