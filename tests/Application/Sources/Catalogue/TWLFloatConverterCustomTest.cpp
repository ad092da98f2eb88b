/*
 * Checks that FloatConverterCustom maps a number through a table of points, linearly between them
 * and level outside them, including tables of one point and none.
 */
#include "Application/Sources/Catalogue/TWLFloatConverterCustom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FloatConverterCustom, InterpolatesBetweenPointsAndHoldsBeyondThem)
{
    const FloatConverterCustom converter(std::map<float, float>{{2.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.7f}});
    // Halfway values show the slopes: 0.5 gives 0.7 / 2 = 0.35, and 1.5 gives 0.7 + 0.3 / 2 =
    // 0.85.
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.35f}, {1.0f, 0.7f}, {1.5f, 0.85f}, {2.0f, 1.0f}, {3.0f, 1.0f},
    };
    for (const auto& [x, y] : cases)
        EXPECT_NEAR(converter.Convert(x), y, 1e-6f) << "x = " << x;
}

TEST(FloatConverterCustom, OnePointGivesItsValueEverywhere)
{
    const FloatConverterCustom converter(std::map<float, float>{{1.0f, 0.5f}});
    // NAN compares false with everything, yet must give the point's value.
    for (float x : {-10.0f, 1.0f, 1.5f, 100.0f, NAN})
        EXPECT_EQ(converter.Convert(x), 0.5f) << "x = " << x;
}

TEST(FloatConverterCustom, NoPointsGiveZeroInsteadOfReadingNothing)
{
    const FloatConverterCustom converter(std::map<float, float>{});
    EXPECT_EQ(converter.Convert(0.3f), 0.0f);
}

} // namespace
