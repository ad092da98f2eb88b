#include "Dorvek/FX/TWMO/Phaser/Phaser.h"

#include "Dorvek/FX/TWMO/StompTesting/StompRig.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using StompTesting::StompRig;

namespace {

// The response of a fast-sweeping phaser, run from rest in blocks of `block`, to a click
// at sample `at`, over the `length` samples from the click on. Silence before the click
// leaves the all-passes at rest, so the response shows only the coefficient set in force.
std::vector<float> ClickResponse(int block, int at, int length)
{
    StompRig<Phaser::Module> rig(block);
    rig->Speed(1.0f); // 7 Hz: a new set every frame on the steep part of the sweep
    const int blocks = (at + length + block - 1) / block; // whole blocks only
    const auto out = rig.Render(TestSupport::Impulse(blocks * block, at), block);
    return {out.begin() + at, out.begin() + at + length};
}

} // namespace

TEST(Phaser, In32SampleBlocksTheCoefficientsChangeOnEverySecondBlock)
{
    // Frames of 64 samples end with the odd blocks, which load the new set before they
    // are filtered: blocks 2k−1 and 2k share a set, blocks 2k and 2k+1 do not.
    for (int j = 41; j < 61; ++j) {
        const bool sameSet = ClickResponse(32, 32 * j, 32) == ClickResponse(32, 32 * (j + 1), 32);
        EXPECT_EQ(sameSet, j % 2 == 1) << "blocks " << j << " and " << j + 1;
    }
}

TEST(Phaser, In128SampleBlocksTheCoefficientsChangeTwicePerBlock)
{
    const int block = 128 * 12;
    EXPECT_EQ(ClickResponse(128, block, 32), ClickResponse(128, block + 32, 32));
    EXPECT_NE(ClickResponse(128, block, 64), ClickResponse(128, block + 64, 64));
    EXPECT_NE(ClickResponse(128, block + 64, 64), ClickResponse(128, block + 128, 64));
}
