/*
 * Checks one equaliser band by its exact bypass at 0 dB, by its gain at and around the centre, and
 * by its behaviour after a reset or with unusable settings.
 */
#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(ParametricEq, AtZeroDecibelsTheBlockIsLevelTimesInputExactly)
{
    RunningModel<ParametricEq::Module> rig;
    rig->F(250.0f);
    rig->Q(3.0f);
    rig->Level(-6.0f);
    const float level = std::pow(10.0f, -6.0f / 20.0f);
    const auto input = TestSupport::WhiteNoise(1.0, 4096, 11);
    const auto output = rig.Render(input);
    // The floats must be equal, so at 0 dB neither the centre nor the Q may touch a sample; only
    // the level factor, about 0.501, remains.
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(output[i], input[i] * level) << i;
}

TEST(ParametricEq, PeaksByItsGainAtTheCentre)
{
    RunningModel<ParametricEq::Module> rig;
    rig->F(800.0f);
    rig->Q(2.0f);
    rig->Gain(9.0f);
    rig->Level(0.0f);
    EXPECT_NEAR(rig.GainDbAt(800.0), 9.0, 0.1);
    EXPECT_NEAR(rig.GainDbAt(80.0), 0.0, 0.2);
    EXPECT_NEAR(rig.GainDbAt(8000.0), 0.0, 0.2);
    rig->Gain(-9.0f);
    EXPECT_NEAR(rig.GainDbAt(800.0), -9.0, 0.1);
}

TEST(ParametricEq, ReturningToZeroDecibelsStartsTheBandAgainFromRest)
{
    const auto noise = TestSupport::WhiteNoise(0.5, 2048, 5);
    RunningModel<ParametricEq::Module> used;
    used->Gain(12.0f);
    used.Render(noise);
    // Passing through 0 dB has to drop the history left by the noise, or its tail would add to the
    // probe and the two outputs would differ.
    used->Gain(0.0f);
    used->Gain(12.0f);
    RunningModel<ParametricEq::Module> fresh;
    fresh->Gain(12.0f);
    const auto probe = TestSupport::Sine(300.0, 0.5, 512);
    EXPECT_EQ(used.Render(probe), fresh.Render(probe));
}

TEST(ParametricEq, CentreAndQFromADamagedPresetStayStable)
{
    struct Case {
        float hz, q;
    };
    // A centre above the 22050 Hz Nyquist limit, a negative one, a zero Q and a negative Q would
    // each upset an ordinary peak filter.
    for (const Case& c : {Case{30000.0f, 1.0f}, Case{-50.0f, 1.0f}, Case{1000.0f, 0.0f}, Case{1000.0f, -2.0f}}) {
        RunningModel<ParametricEq::Module> rig;
        rig->F(c.hz);
        rig->Q(c.q);
        rig->Gain(12.0f);
        const auto out = rig.Render(TestSupport::WhiteNoise(0.5, 44100, 9));
        EXPECT_TRUE(TestSupport::AllFinite(out)) << c.hz << " Hz, Q " << c.q;
        // The limit is 0.5 · 3.98 · 4, about 8: room for transients, but not for an output that
        // keeps growing.
        EXPECT_LT(TestSupport::Peak(out), 0.5 * std::pow(10.0, 12.0 / 20.0) * 4.0) << c.hz << " Hz, Q " << c.q;
    }
}
