/*
 * Checks the curve that turns a reading in cents into a distance from the middle of the trace, for
 * a normal and a tall screen. Grid lines are evenly spaced, though each one after the first
 * doubles the cents, and readings past the last line are squeezed and then held.
 */
#include "Application/Sources/Pitchwise/PitchwiseCentsScale.h"

#include <gtest/gtest.h>

#include <cmath>

using Pitchwise::CentsScale;

// The grid lines sit at ±5, ±10, ±20 and ±40 cents; far readings squeeze in and stop at
// ±100 cents.
TEST(PitchwiseCentsScale, ReadingsLandOnTheirGridLinesOnBothScreens)
{
    const CentsScale scale;
    // Each grid line is 27 points from the last, or 32 on the tall screen. Between lines the way
    // is even: 2.5 cents is half of 5 and gives 13.5. Past 40 cents it tightens: 60 adds 20 cents
    // but only 15.8 points to 108.
    const struct {
        float cents, points, tallPoints;
    } cases[] = {{0, 0, 0},         {5, 27, 32},       {10, 54, 64},        {20, 81, 96},
                 {40, 108, 128},    {-5, -27, -32},    {-10, -54, -64},     {-20, -81, -96},
                 {-40, -108, -128}, {2.5f, 13.5f, 16}, {60, 123.8f, 146.7f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(scale.offset(c.cents, CentsScale::kScalePoints), c.points, 0.1f) << c.cents;
        EXPECT_NEAR(scale.offset(c.cents, CentsScale::kTallScalePoints), c.tallPoints, 0.1f) << c.cents;
    }
}

TEST(PitchwiseCentsScale, BeyondAHundredCentsTheTraceStaysAtItsLimit)
{
    const CentsScale scale;
    for (const float cents : {100.0f, 150.0f, 1000.0f})
        EXPECT_NEAR(scale.curve(cents), 1.3305f, 1e-3f) << cents;
    for (const float cents : {-100.0f, -150.0f, -1000.0f})
        EXPECT_NEAR(scale.curve(cents), -1.3305f, 1e-3f) << cents;
    // Infinity goes to the middle like NaN and not to the limit, although a large finite reading
    // such as 1000 is held there.
    EXPECT_EQ(scale.curve(NAN), 0.0f);
    EXPECT_EQ(scale.curve(INFINITY), 0.0f);
    // The curve rises everywhere in between: nothing folds back.
    float previous = scale.curve(-100);
    // Starts one step in because previous already holds -100. It must stop at 100, as the curve is
    // flat beyond and a strict rise would fail.
    for (float cents = -99; cents <= 100; cents += 1) {
        EXPECT_GT(scale.curve(cents), previous) << cents;
        previous = scale.curve(cents);
    }
}
