/*
 * Checks the tables that MonotoneTable samples on an even grid from a few anchor points. The tests
 * read grid entries back and compare them with the anchors, with their mirror images, with a
 * straight line and a plateau, and with the end values held outside the anchors.
 */
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO::AmpCommon;

namespace {
// The grid step is 2 / 80 = 0.025, which puts each anchor on a grid point; the odd count puts x =
// 0 at index 40.
constexpr int kPoints = 81;
const Anchor kHalf[] = {{0.125, 0.430377}, {0.25, 0.637883},  {0.5, 0.845781},
                        {0.75, 0.982627},  {0.875, 0.998053}, {1.0, 1.0}};
} // namespace

TEST(MonotoneTable, PassesThroughEveryAnchorOnTheGrid)
{
    const auto anchors = OddSymmetric(kHalf);
    const auto table = MonotoneTable<kPoints>(anchors, -1.0, 1.0);
    for (const Anchor& a : anchors) {
        // For x = 0.125 this gives 1.125 / 2 * 80 = 45; rounding absorbs floating-point error that
        // truncation would turn into 44.
        const int i = static_cast<int>(std::lround((a.x + 1.0) / 2.0 * (kPoints - 1)));
        EXPECT_FLOAT_EQ(table[static_cast<size_t>(i)], static_cast<float>(a.y)) << "x = " << a.x;
    }
    EXPECT_FLOAT_EQ(table.front(), -1.0f);
    EXPECT_FLOAT_EQ(table.back(), 1.0f);
    EXPECT_FLOAT_EQ(table[kPoints / 2], 0.0f);
}

TEST(MonotoneTable, NeverOvershootsAndKeepsOddSymmetry)
{
    const auto table = MonotoneTable<kPoints>(OddSymmetric(kHalf), -1.0, 1.0);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_GE(table[i], table[i - 1]) << "at " << i;
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_NEAR(table[i], -table[table.size() - 1 - i], 1e-6f);
    // The saturating end stays inside the last anchors' span.
    for (size_t i = 75; i < table.size(); ++i)
        EXPECT_LE(table[i], 1.0f);
}

TEST(MonotoneTable, CollinearAnchorsGiveAStraightLineAndEqualAnchorsAFlat)
{
    // Slope 7/6 through four collinear anchors (straight wherever both neighbours of a
    // segment's ends are collinear with it), then a bend into a plateau.
    const auto table = MonotoneTable<41>(
        {{-1.0, -7.0 / 6.0}, {0.0, 0.0}, {0.25, 7.0 / 24.0}, {0.5, 7.0 / 12.0}, {0.75, 0.9}, {1.0, 0.9}}, -1.0, 1.0);
    // Stops at x = 0.25: the next segment ends at 0.5, whose neighbour 0.9 lies off the line (7/6
    // * 0.75 = 0.875).
    for (int i = 0; i <= 25; ++i) {
        const double x = -1.0 + i * 0.05;
        EXPECT_NEAR(table[static_cast<size_t>(i)], 7.0 / 6.0 * x, 1e-6) << "x = " << x;
    }
    for (int i = 35; i <= 40; ++i)
        EXPECT_FLOAT_EQ(table[static_cast<size_t>(i)], 0.9f);
}

TEST(MonotoneTable, HoldsTheEndAnchorsOutsideTheirSpan)
{
    // The step is 0.2, so entries 0, 1, 9 and 10 sit at -1, -0.8, 0.8 and 1, beyond the anchors.
    const auto table = MonotoneTable<11>({{-0.5, -0.2}, {0.5, 0.4}}, -1.0, 1.0);
    EXPECT_FLOAT_EQ(table[0], -0.2f);
    EXPECT_FLOAT_EQ(table[1], -0.2f);
    EXPECT_FLOAT_EQ(table[9], 0.4f);
    EXPECT_FLOAT_EQ(table[10], 0.4f);
}
