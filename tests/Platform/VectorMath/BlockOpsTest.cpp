#include "Platform/VectorMath/BlockOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform;

TEST(BlockOps, GainsClampsAndMixesOverTheBlockWithNaNPassingTheClamps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float x[8] = {-2.0f, -0.5f, 0.5f, 2.0f, nan, 0.25f, -0.25f, 1.0f};
    ScalePositiveBlock(x, 8, 0.5f);
    EXPECT_FLOAT_EQ(x[0], -2.0f);
    EXPECT_FLOAT_EQ(x[2], 0.25f);
    EXPECT_FLOAT_EQ(x[3], 1.0f);
    EXPECT_TRUE(std::isnan(x[4]));
    ClampBlock(x, 8, -1.0f, 0.9f);
    EXPECT_FLOAT_EQ(x[0], -1.0f);
    EXPECT_FLOAT_EQ(x[3], 0.9f);
    EXPECT_TRUE(std::isnan(x[4]));
    float y[8];
    ScaleBlock(x, y, 8, 2.0f);
    EXPECT_FLOAT_EQ(y[1], -1.0f);
    AddBlock(y, x, 8);
    EXPECT_FLOAT_EQ(y[1], -1.5f);
    float z[8];
    ScaleClampBlock(y, z, 8, 2.0f, -1.0f, 1.0f);
    EXPECT_FLOAT_EQ(z[0], -1.0f); // -2.7·2 clamped
    EXPECT_FLOAT_EQ(z[5], 0.75f); // 0.375·2
    EXPECT_TRUE(std::isnan(z[4]));
    MixBlock(x, 0.5f, y, -1.0f, z, 8);
    EXPECT_FLOAT_EQ(z[1], 0.5f * -0.5f + 1.5f);
}

TEST(BlockOps, FramesBeyondTheLastWholeGroupOfFourPassAsTheyAre)
{
    // The chain's final clip is handed a block of any length: it clips whole groups of
    // four and leaves the rest, as every block step does.
    float io[7] = {3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f};
    ClampBlock(io, 7, -1.0f, 1.0f);
    ScaleBlock(io, 7, 0.5f);
    EXPECT_FLOAT_EQ(io[3], 0.5f);
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(io[i], 3.0f) << i;
}
