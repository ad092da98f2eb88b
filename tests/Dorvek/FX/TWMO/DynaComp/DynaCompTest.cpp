// The two compressors: below their threshold a plain gain, above it the output level
// moves far less than the input level.

#include "Dorvek/FX/TWMO/DravelCompressor/DravelCompressor.h"
#include "Dorvek/FX/TWMO/DynaComp/DynaComp.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {

// Steady-state RMS level in dB of a 220 Hz tone of the given amplitude after the model.
template <class Model>
double OutputLevelDb(double amplitude)
{
    RunningModel<Model> rig;
    const auto out = rig.Render(TestSupport::Sine(220.0, amplitude, 2 * 44100));
    return TestSupport::ToDb(TestSupport::Rms(std::span<const float>(out.data() + 44100, 44100)));
}

} // namespace

TEST(DynaComp, BelowTheThresholdItIsAPlainGain)
{
    RunningModel<DynaComp::Module> rig;
    rig->Compression(0.0f); // 0 dB: the envelope of a signal within ±1 never passes 1
    rig->Level(1.0f);
    const auto input = TestSupport::Sine(220.0, 0.9, 8192);
    EXPECT_EQ(rig.Render(input), input);

    rig->Compression(0.5f); // 16.5 dB
    rig->Level(0.5f);       // 0.25
    EXPECT_NEAR(rig.GainDbAt(220.0, 0.001), 16.5 + 20.0 * std::log10(0.25), 0.01);
}

TEST(Compressors, AboveTheThresholdTheOutputLevelMovesFarLessThanTheInput)
{
    // Default compression 19.8 dB: both tones are well above the threshold.
    const double dyna = OutputLevelDb<DynaComp::Module>(0.316) - OutputLevelDb<DynaComp::Module>(0.1);
    const double dravel = OutputLevelDb<DravelCompressor::Module>(0.316) - OutputLevelDb<DravelCompressor::Module>(0.1);
    EXPECT_LT(std::fabs(dyna), 2.0); // for a 10 dB step of the input
    EXPECT_LT(std::fabs(dravel), 2.0);
}

TEST(DravelCompressor, QuietSignalsNeverGetMoreThanCompressionGainTimesLevel)
{
    RunningModel<DravelCompressor::Module> rig;
    rig->Compression(0.92f);
    const double ceiling = std::pow(10.0, 33.0 * 0.92 / 20.0) * 0.5929;
    const auto input = TestSupport::WhiteNoise(1e-4, 44100, 21);
    const auto output = rig.Render(input);
    double largest = 0.0, settled = 0.0;
    for (size_t i = 0; i < input.size(); ++i) {
        if (input[i] == 0.0f)
            continue;
        const double ratio = output[i] / input[i];
        largest = std::max(largest, ratio);
        if (i > input.size() / 2)
            settled = std::max(settled, ratio);
    }
    EXPECT_LE(largest, ceiling * (1.0 + 1e-5));
    // Once the envelope has risen to the 1 dB floor of the level in dB, that decibel is
    // taken off even the quietest signal.
    EXPECT_NEAR(settled, ceiling / std::pow(10.0, 1.0 / 20.0), 0.01 * ceiling);
}
