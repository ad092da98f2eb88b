/*
 * Checks that the block maximum compares magnitudes, so -0.7 beats 0.69, and that an empty block
 * gives 0.
 */
#include "Dorvek/TK/TK_PeakAnalysis.h"

#include <gtest/gtest.h>

using Vorn::Dorvek::TK::PeakAnalysis;

TEST(TKPeakAnalysis, BlockMaxIsTheLargestMagnitude)
{
    const float x[] = {0.1f, -0.7f, 0.3f, 0.69f, -0.2f};
    EXPECT_EQ(PeakAnalysis::BlockMax(x, 5), 0.7f);
    EXPECT_EQ(PeakAnalysis::BlockMax(x, 1), 0.1f);
    EXPECT_EQ(PeakAnalysis::BlockMax(x, 0), 0.0f);
}
