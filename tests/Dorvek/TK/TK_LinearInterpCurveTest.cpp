/*
 * Checks table lookup by straight lines between points, on an even grid and on freely spaced
 * points. Inside the table the result lies on the segment around x; outside it the curve continues
 * from the end point with the slope given at Initialize. The even grid can also be set up with
 * empty values that the owner fills in, and then the owner must keep each point's slope in step
 * with its y.
 */
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Vorn::Dorvek::TK::LinearInterpCurve;
using Vorn::Dorvek::TK::LinearInterpCurveNotUniform;

TEST(TKLinearInterpCurve, InterpolatesOnTheUniformGrid)
{
    // y = x² sampled at x = -1, -0.5, 0, 0.5, 1.
    const float y[] = {1.0f, 0.25f, 0.0f, 0.25f, 1.0f};
    LinearInterpCurve curve;
    curve.Initialize(y, 5, -1.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(curve.IsInitialized());
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(curve.Lookup(-1.0f + 0.5f * static_cast<float>(i)), y[i]) << i;
    // Halfway between 1 and 0.25 the straight line gives 0.625, not the 0.5625 of the parabola.
    // Likewise 0.9 is 0.8 of the way from 0.25 to 1, giving 0.85.
    EXPECT_FLOAT_EQ(curve.Lookup(-0.75f), 0.625f);
    EXPECT_FLOAT_EQ(curve.Lookup(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(curve.Lookup(0.9f), 0.85f);
    // Just below the top of the grid stays on the last segment.
    EXPECT_NEAR(curve.Lookup(std::nextafter(1.0f, 0.0f)), 1.0f, 1e-6f);
}

TEST(TKLinearInterpCurve, ContinuesPastEachEndAlongItsOwnSlope)
{
    const float y[] = {0.0f, 1.0f, 4.0f};
    LinearInterpCurve flat, sloped;
    flat.Initialize(y, 3, 0.0f, 2.0f, 0.0f, 0.0f);
    // The last two arguments are the slopes below and above the table: x = -100 gives 0.5 * -100 =
    // -50, and x = 3 gives 4 - 2 * 1 = 2.
    sloped.Initialize(y, 3, 0.0f, 2.0f, 0.5f, -2.0f);
    for (float x : {-100.0f, -1.0f, -0.0f, 0.0f}) {
        EXPECT_FLOAT_EQ(flat.Lookup(x), 0.0f) << x;
        EXPECT_FLOAT_EQ(sloped.Lookup(x), 0.5f * x) << x;
    }
    for (float x : {2.0f, 3.0f, 1000.0f}) {
        EXPECT_FLOAT_EQ(flat.Lookup(x), 4.0f) << x;
        EXPECT_FLOAT_EQ(sloped.Lookup(x), 4.0f - 2.0f * (x - 2.0f)) << x;
    }
    // NaN fails ordinary range comparisons, so it needs its own check: it must come out as NaN,
    // not as some table value.
    EXPECT_TRUE(std::isnan(flat.Lookup(std::numeric_limits<float>::quiet_NaN())));
}

TEST(TKLinearInterpCurve, GridFormLetsTheOwnerFillValues)
{
    LinearInterpCurve curve;
    curve.Initialize(11, 0.0f, 1.0f);
    ASSERT_EQ(curve.Size(), 11u);
    auto* p = curve.Points();
    EXPECT_FLOAT_EQ(p[10].x, 1.0f);
    EXPECT_FLOAT_EQ(p[3].x, 0.3f);
    // This form sets just the x positions; y and slope start at zero, so the curve is flat until
    // filled.
    EXPECT_EQ(curve.Lookup(0.55f), 0.0f);
    for (unsigned i = 0; i < 11; ++i) {
        p[i].y = 2.0f * p[i].x;
        // A point's slope belongs to the segment that starts there, so 0.55 reads 1.0 + 2 * 0.05 =
        // 1.1 from p[5]. The last point's slope continues the curve past the end.
        p[i].slope = i < 10 ? 2.0f : 0.0f;
    }
    EXPECT_NEAR(curve.Lookup(0.55f), 1.1f, 1e-6f);
    // A second Initialize replaces the points (no leak under the sanitizer build).
    curve.Initialize(3, -1.0f, 1.0f);
    // The pointer p referred to the replaced points and must be fetched again before further use.
    EXPECT_EQ(curve.Size(), 3u);
    curve.Deinitialize();
    EXPECT_FALSE(curve.IsInitialized());
}

TEST(TKLinearInterpCurve, LookupDoesNotAllocate)
{
    const float y[] = {0.0f, 1.0f};
    LinearInterpCurve curve;
    curve.Initialize(y, 2, 0.0f, 1.0f, 0.0f, 0.0f);
    TestSupport::AllocationCounter count;
    float sum = 0.0f;
    for (int i = 0; i < 100; ++i)
        sum += curve.Lookup(0.01f * static_cast<float>(i));
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_NEAR(sum, 49.5f, 1e-3f);
}

TEST(TKLinearInterpCurveNotUniform, HitsItsPointsAndInterpolatesBetweenThem)
{
    // Pairs of x and y in ascending x, with gaps from 0.1 to 2 wide, so an evenly spaced index
    // would pick wrong segments.
    const float points[][2] = {{-3.0f, -1.0f}, {-1.0f, -0.9f}, {0.0f, 0.0f}, {0.1f, 0.5f}, {2.0f, 1.0f}};
    LinearInterpCurveNotUniform curve;
    curve.Initialize(points, 5, 0.0f, 0.0f);
    for (const auto& p : points)
        EXPECT_FLOAT_EQ(curve.Lookup(p[0]), p[1]) << p[0];
    EXPECT_FLOAT_EQ(curve.Lookup(-2.0f), -0.95f);
    EXPECT_FLOAT_EQ(curve.Lookup(0.05f), 0.25f);
    EXPECT_FLOAT_EQ(curve.Lookup(1.05f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Lookup(-10.0f), -1.0f);
    EXPECT_FLOAT_EQ(curve.Lookup(10.0f), 1.0f);
}

TEST(TKLinearInterpCurveNotUniform, ExtrapolatesWithTheGivenSlopes)
{
    const float points[][2] = {{0.0f, 1.0f}, {1.0f, 3.0f}};
    LinearInterpCurveNotUniform curve;
    curve.Initialize(points, 2, 2.0f, 0.25f);
    // Below the table 1 + 2 * (-1 - 0) = -1; above it 3 + 0.25 * (5 - 1) = 4.
    EXPECT_FLOAT_EQ(curve.Lookup(-1.0f), -1.0f);
    EXPECT_FLOAT_EQ(curve.Lookup(5.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Lookup(0.5f), 2.0f);
    EXPECT_TRUE(std::isnan(curve.Lookup(std::numeric_limits<float>::quiet_NaN())));
}
