/*
 * Checks the constant impulse response tables directly, without running any audio. Broad limits on
 * length, peak position, peak height and energy catch a damaged or misplaced table, while a few
 * exact taps and shared addresses pin down particular entries.
 */
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO::Cabinet;

TEST(CabinetTables, EveryCabinetTableHasTheShapeOfACabinetResponse)
{
    // Starts at 1 because model 0 is the unit impulse, which would fail these limits.
    for (int model = 1; model < kModelCount; ++model) {
        for (int mic = 0; mic < kMicCount; ++mic) {
            const ImpulseResponse& ir = gcIRMatrix[model][mic];
            EXPECT_EQ(ir.length, model >= 16 ? 512 : 128) << model;
            int peakTap = 0;
            double peak = 0.0, energy = 0.0;
            for (int k = 0; k < ir.length; ++k) {
                const double x = ir.taps[k];
                energy += x * x;
                // The strict comparison keeps the earliest tap when two share the same peak
                // height.
                if (std::fabs(x) > peak) {
                    peak = std::fabs(x);
                    peakTap = k;
                }
            }
            SCOPED_TRACE(testing::Message() << "model " << model << " mic " << mic);
            EXPECT_GE(peakTap, 7);
            EXPECT_LE(peakTap, 29);
            EXPECT_GE(peak, 0.09);
            EXPECT_LE(peak, 0.26);
            EXPECT_GE(energy, 0.04);
            EXPECT_LE(energy, 0.42);
        }
    }
}

TEST(CabinetTables, TheOneByTwelveWithTheDynamicMicStartsAsMeasured)
{
    EXPECT_EQ(gc1x12_SM57[0], -0.001609f);
    EXPECT_EQ(gc1x12_SM57[1], -0.001726f);
    EXPECT_EQ(gc1x12_SM57[2], -0.002713f);
    EXPECT_EQ(gc1x12_SM57[3], -0.0059f);
    EXPECT_EQ(gc1x12_SM57[11], 0.126704f);
    // Tap 11 is the table's largest in magnitude, so no tap of either sign may exceed it.
    for (int k = 0; k < 128; ++k)
        EXPECT_LE(std::fabs(gc1x12_SM57[k]), 0.126704f) << k;
}

TEST(CabinetTables, ModelZeroIsAUnitImpulseAndModelSixSharesModelTwo)
{
    for (int mic = 0; mic < kMicCount; ++mic) {
        // Compares addresses, not contents: the entries must point to the very same array.
        EXPECT_EQ(gcIRMatrix[0][mic].taps, gcBypass);
        EXPECT_EQ(gcIRMatrix[6][mic].taps, gcIRMatrix[2][mic].taps);
    }
    EXPECT_EQ(gcBypass[0], 1.0f);
    for (int k = 1; k < 128; ++k)
        EXPECT_EQ(gcBypass[k], 0.0f);
}
