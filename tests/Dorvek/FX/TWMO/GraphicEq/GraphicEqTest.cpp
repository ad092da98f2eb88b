/*
 * Checks the six-band equaliser: flat bands must leave only the master gain, and a raised band
 * must lift its own centre and little else. The centres below stand in band order, so the index
 * picks both the band and its test frequency.
 */
#include "Dorvek/FX/TWMO/GraphicEq/GraphicEq.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {
constexpr double kCentres[] = {100.0, 300.0, 800.0, 1600.0, 3200.0, 6400.0};
}

TEST(GraphicEq, AllBandsAtZeroDecibelsGiveMasterTimesInputExactly)
{
    RunningModel<GraphicEq::Module> rig;
    for (unsigned band = 0; band < GraphicEq::Module::kBands; ++band)
        rig->BandGain(band, 0.0f);
    rig->MasterLevel(3.0f);
    // Worked out in float, about 1.4125, because the outputs are compared for exact equality.
    const float master = std::pow(10.0f, 3.0f / 20.0f);
    const auto input = TestSupport::WhiteNoise(1.0, 4096, 13);
    const auto output = rig.Render(input);
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(output[i], input[i] * master) << i;
}

TEST(GraphicEq, EachBandLiftsItsCentre)
{
    for (unsigned band = 0; band < GraphicEq::Module::kBands; ++band) {
        SCOPED_TRACE(kCentres[band]);
        RunningModel<GraphicEq::Module> rig;
        rig->BandGain(band, 8.0f);
        EXPECT_NEAR(rig.GainDbAt(kCentres[band]), 8.0, 0.1);
        // A broad (Q 0.4) band still leaves the far end of the range nearly alone.
        const double far = band < 3 ? 12000.0 : 40.0;
        // The three lower bands are checked at 12 kHz and the three upper ones at 40 Hz, each far
        // from its centre.
        EXPECT_LT(std::fabs(rig.GainDbAt(far)), 2.5);
    }
}

TEST(GraphicEq, ABandIndexBeyondTheTableSetsTheTopBand)
{
    RunningModel<GraphicEq::Module> rig;
    // Index 9 lies past the last band, 5, so the cut must land at 6400 Hz.
    rig->BandGain(9, -10.0f);
    EXPECT_NEAR(rig.GainDbAt(6400.0), -10.0, 0.1);
    EXPECT_NEAR(rig.GainDbAt(100.0), 0.0, 0.2);
}
