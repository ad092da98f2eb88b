/*
 * Tests an amp model's tone shelf on its own and then the complete amp: its start without a sample
 * rate, its silence before the volume is raised, and its largest output.
 */
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
using Amp = RunningModel<DravelWrenLark::Module>;

// Runs the tone section alone, in place. Its curve depends on both Tone and Volume, so both must
// be set before measuring.
double ToneDb(Amp& amp, double hz)
{
    return GainDbAt([&](float* io, int n) { amp->Inspect().ToneSection().Process(io, io, n); }, hz);
}
} // namespace

TEST(DravelWrenLark, ToneShelfRangeDependsOnTheVolumeOnlyBelowSevenTenths)
{
    Amp amp;
    amp->Tone(0.0f);
    EXPECT_NEAR(ToneDb(amp, 20000.0), -11.0, 0.5);
    amp->Tone(1.0f);
    amp->Volume(0.0f);
    EXPECT_NEAR(ToneDb(amp, 15000.0), 22.0, 0.5);
    amp->Volume(0.75f);
    const double at075 = ToneDb(amp, 15000.0);
    EXPECT_NEAR(at075, 5.5, 0.3);
    // Between 0.75 and 1 the volume may no longer move the shelf, while from 0 to 0.75 the lift
    // drops from 22 to 5.5 dB.
    amp->Volume(1.0f);
    EXPECT_NEAR(ToneDb(amp, 15000.0), at075, 1e-3);
}

TEST(DravelWrenLark, DesignedAt44100BeforeAnySampleRateIsSet)
{
    DravelWrenLark::Module m;
    m.Initialize();
    m.SetMaxBufferSize(256); // the block limit, as the chain gives it; the rate stays unset
    m.Volume(0.5f);
    auto x = Sine(440.0, 0.1, 256);
    m.Process(x.data(), 256);
    EXPECT_GT(Peak(x), 0.0);
    EXPECT_TRUE(AllFinite(x));
}

TEST(DravelWrenLark, VolumeZeroIsSilentAndLoudInputHitsTheCurveEnd)
{
    Amp amp;
    EXPECT_EQ(Peak(amp.Render(Sine(220.0, 0.5, 4410))), 0.0);
    amp->Volume(1.0f);
    const auto out = amp.Render(Sine(220.0, 10.0, 44100));
    // The curve ends at -13.5 dB, which is a peak of 10^(-13.5 / 20), about 0.211, however loud
    // the input.
    EXPECT_NEAR(Peak(out), std::pow(10.0, -13.5 / 20.0), 1e-6);
}
