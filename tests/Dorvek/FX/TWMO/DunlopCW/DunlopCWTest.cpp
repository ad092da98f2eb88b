/*
 * Tests a wah pedal model from its position lookup to its sound. The pedal position picks one of a
 * row of filter sets, the automatic mode moves that choice with the loudness of the input, and a
 * separate stage adds drive and clipping when it is switched on. Pairs of models given the same
 * signal show which settings may change the sound and which may not.
 */
#include "Dorvek/FX/TWMO/DunlopCW/TWMO_DunlopCW_Module.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Model = RunningModel<DunlopCW::Module>;

TEST(DunlopCW, PedalPositionsBelowTheHeelUseTheHeelSet)
{
    EXPECT_EQ(DunlopCW::Module::SetIndex(0.5f), 0);
    EXPECT_EQ(DunlopCW::Module::SetIndex(1.0f), 0);
    // Positions 1 to 10 spread over sets 0 to 80, so 5.5 gives (5.5 - 1) / 9 * 80 = 40. Positions
    // outside that range take the nearest end set.
    EXPECT_EQ(DunlopCW::Module::SetIndex(5.5f), 40);
    EXPECT_EQ(DunlopCW::Module::SetIndex(10.0f), 80);
    EXPECT_EQ(DunlopCW::Module::SetIndex(12.0f), 80);

    Model below, heel;
    below->Wah(0.5f);
    heel->Wah(1.0f);
    const auto noise = WhiteNoise(0.3, 4096, 11);
    EXPECT_EQ(below.Render(noise), heel.Render(noise));
}

TEST(DunlopCW, TheResonanceFollowsTheMeasuredCurveFromHeelToToe)
{
    // Heel: +33 dB at 314 Hz into the 500 Hz low-pass at -2 dB, then -15 dB of output gain.
    Model heel, toe;
    heel->Wah(1.0f);
    toe->Wah(10.0f);
    const double heelAt314 = GainDbAt(heel.Processor(), 314.0);
    EXPECT_NEAR(heelAt314, 33.0 - 2.0 - 1.45 - 15.0, 1.0);
    EXPECT_GT(heelAt314, GainDbAt(heel.Processor(), 1700.0) + 15.0);
    // Toe: +23 dB at 1700 Hz, the low-pass far above at +3.8 dB.
    EXPECT_NEAR(GainDbAt(toe.Processor(), 1700.0), 23.0 + 3.8 - 15.0, 1.0);
    EXPECT_GT(GainDbAt(toe.Processor(), 1700.0), GainDbAt(toe.Processor(), 314.0) + 8.0);
}

TEST(DunlopCW, TheDistortionStagePassesOnlyMinusThreeToThreePointSix)
{
    Model wah;
    wah->DistOn(true);
    wah->Distortion(1.0f);
    auto loud = Sine(110.0, 1.0, 8192);
    // Called directly, so the wah filter does not shape the tone first. Both limits must be
    // reached exactly, and they differ because the clipping is asymmetric.
    wah->DriveAndClip(loud.data(), static_cast<int>(loud.size()));
    const auto [lo, hi] = std::minmax_element(loud.begin(), loud.end());
    EXPECT_FLOAT_EQ(*lo, -3.0f);
    EXPECT_FLOAT_EQ(*hi, 3.6f);
}

TEST(DunlopCW, WithDistortionOffTheDriveKnobsChangeNothing)
{
    Model a, b;
    b->Distortion(0.2f);
    b->Volume(0.9f);
    const auto noise = WhiteNoise(0.3, 4096, 12);
    // The outputs must match sample for sample, so the drive stage has to be skipped rather than
    // run at a neutral setting.
    EXPECT_EQ(a.Render(noise), b.Render(noise));
}

TEST(DunlopCW, AutoModeMovesALoudSignalTowardsTheHeel)
{
    // A loud tone opens the envelope fully, so the toe setting sounds like the heel.
    Model autoWah, toe, heel;
    autoWah->Auto(true);
    autoWah->Wah(10.0f);
    toe->Wah(10.0f);
    heel->Wah(1.0f);
    // The tone's level matters here because the envelope follows it; the two fixed pedals are
    // measured at the same level to keep the comparison fair.
    const double autoGain = GainDbAt(autoWah.Processor(), 314.0, 0.5);
    EXPECT_NEAR(autoGain, GainDbAt(heel.Processor(), 314.0, 0.5), 0.5);
    EXPECT_GT(autoGain, GainDbAt(toe.Processor(), 314.0, 0.5) + 10.0);
}

TEST(DunlopCW, APedalStepGlidesWithoutAllocating)
{
    Model wah;
    std::vector<float> block = Sine(440.0, 0.3, 128);
    // Created after the model and the block, whose own set-up allocates, so the count covers just
    // the knob changes and the two blocks. It is read before the last check for the same reason.
    AllocationCounter counter;
    wah->Wah(10.0f);
    wah.Process(block.data(), 128);
    wah->Auto(true);
    wah.Process(block.data(), 128);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_TRUE(AllFinite(block));
}
