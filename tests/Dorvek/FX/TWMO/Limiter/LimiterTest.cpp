/*
 * Drives the limiter with noise and tones to check its hard bound of ±1, its exact pass-through of
 * a quiet tone and the level at which it holds louder peaks.
 */
#include "Dorvek/FX/TWMO/Limiter/Limiter.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(Limiter, NoSampleLeavesMinus1To1)
{
    RunningModel<Limiter::Module> rig;
    rig->Limit(24.0f);
    rig->Level(12.0f);
    const auto out = rig.Render(TestSupport::WhiteNoise(1.0, 2 * 44100, 4));
    EXPECT_LE(*std::max_element(out.begin(), out.end()), 1.0f);
    EXPECT_GE(*std::min_element(out.begin(), out.end()), -1.0f);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.0f); // driven this hard it does clip
}

TEST(Limiter, BelowMinus1DbItPassesAndAboveItHoldsThePeaksThere)
{
    RunningModel<Limiter::Module> rig;
    const auto quiet = TestSupport::Sine(440.0, 0.5, 8192);
    EXPECT_EQ(rig.Render(quiet), quiet);

    rig->Limit(12.0f); // a 0.5 tone becomes 2.0 before the limiter
    const auto out = rig.Render(TestSupport::Sine(440.0, 0.5, 44100));
    // Only the second half is measured, so the limiter's first reaction to the tone does not count
    // towards the held peak.
    const double peak = TestSupport::Peak(std::span<const float>(out.data() + 22050, 22050));
    EXPECT_NEAR(peak, 0.891251, 0.05); // −1 dB
}
