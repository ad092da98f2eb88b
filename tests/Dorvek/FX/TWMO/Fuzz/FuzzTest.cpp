/*
 * Checks the fuzz's lopsided clipper with sines, first driven into its limits and then kept below
 * them. Volume at full is a factor of 0.5, so the peaks are halved before they are compared or are
 * divided by 0.5 again.
 */
#include "Dorvek/FX/TWMO/Fuzz/Fuzz.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(Fuzz, DrivenHardThePositiveHalfStopsAt0_6AndTheNegativeAtMinus1)
{
    RunningModel<Fuzz::Module> rig;
    rig->Drive(1.0f);
    rig->Volume(1.0f); // volume 0.5: the clip levels come out halved, exactly
    const auto out = rig.Render(TestSupport::Sine(110.0, 1.0, 8192));
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.6f * 0.5f);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), -0.5f);
}

TEST(Fuzz, BelowTheClipThePositiveHalfIsLinearAndTheNegativeHalfBendsAlongASine)
{
    RunningModel<Fuzz::Module> rig;
    rig->Drive(0.0f); // drive 1
    rig->Volume(1.0f);
    const auto out = rig.Render(TestSupport::Sine(100.0, 0.5, 44100));
    // The first half second is left out so the filter can settle; the rest holds 50 whole cycles.
    const std::span<const float> tail(out.data() + 22050, 22050);
    const double positive = *std::max_element(tail.begin(), tail.end()) / 0.5;
    const double negative = *std::min_element(tail.begin(), tail.end()) / 0.5;
    // positive is the low-passed peak v itself; the negative peak is sin(π·(−v)/2).
    EXPECT_NEAR(positive, 0.49, 0.01);
    // With v at 0.49 the negative peak is about -0.70, clearly deeper than the positive one.
    EXPECT_NEAR(negative, std::sin(-std::numbers::pi / 2.0 * positive), 0.005);
}
