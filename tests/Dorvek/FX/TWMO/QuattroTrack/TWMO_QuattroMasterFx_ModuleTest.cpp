/*
 * Drives the master section with a dry pair and a send pair, and checks the reverb return, the
 * equaliser and the compressor one after another. The send is heard only through the reverb, whose
 * return is added to the dry mix; the equaliser and the compressor then work on that sum. Each
 * stage has a switch of its own, apart from its settings, and the compressor also reports a gain
 * and a peak meter.
 */
#include "Dorvek/FX/TWMO/QuattroTrack/TWMO_QuattroMasterFx_Module.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RenderStereo;

namespace {

std::unique_ptr<QuattroMasterFx::Module> RunningMaster()
{
    auto master = std::make_unique<QuattroMasterFx::Module>();
    master->Initialize();
    master->SetMaxBufferSize(128);
    master->SetSampleRate(44100.0f);
    return master;
}

// Each channel has its own seed, so a swapped or leaking input changes the output. The
// initialisers make a default Mix ready for use.
struct Mix {
    std::vector<float> dryL = TestSupport::WhiteNoise(0.4, 8192, 1);
    std::vector<float> dryR = TestSupport::WhiteNoise(0.4, 8192, 2);
    std::vector<float> sendL = TestSupport::WhiteNoise(0.4, 8192, 3);
    std::vector<float> sendR = TestSupport::WhiteNoise(0.4, 8192, 4);
};

} // namespace

TEST(QuattroMasterFx, WithAllSwitchesOffTheOutputIsTheDryMix)
{
    auto master = RunningMaster();
    // The settings are changed while the switches are off: storing a value must not bring its
    // stage into the path.
    master->ReverbOut(6.0f);
    master->MasterEqLow(9.0f);
    master->CompressorComp(20.0f);
    const Mix mix;
    const auto out = RenderStereo(*master, {mix.dryL, mix.dryR, mix.sendL, mix.sendR});
    EXPECT_EQ(out.left, mix.dryL);
    EXPECT_EQ(out.right, mix.dryR);
}

TEST(QuattroMasterFx, TheReverbIsSilentUntilItsOutputLevelIsSet)
{
    auto master = RunningMaster();
    // Only the switch is set here, so the exact match below relies on the reverb's output level
    // starting at silence.
    master->ReverbOn(true);
    const Mix mix;
    auto out = RenderStereo(*master, {mix.dryL, mix.dryR, mix.sendL, mix.sendR});
    EXPECT_EQ(out.left, mix.dryL);
    EXPECT_EQ(out.right, mix.dryR);
    // At 0 dB the send comes back as the fully wet reverb, added to the dry mix.
    master->ReverbOn(false);
    // The first render has already fed the reverb. Switching it off and on has to clear that tail,
    // because the reference below starts from rest.
    master->ReverbOn(true);
    master->ReverbOut(0.0f);
    master->ReverbDecay(1.5f);
    master->ReverbColor(0.6f);
    // A separate reverb with the same block size, sample rate, decay and colour gives the expected
    // wet signal; mix 1 keeps the send's dry part out of it.
    Reverb::Stereo reverb;
    reverb.Initialize();
    reverb.SetMaxBufferSize(128);
    reverb.SetSampleRate(44100.0f);
    reverb.Mix(1.0f);
    reverb.DecayTime(1.5f);
    reverb.Color(0.6f);
    out = RenderStereo(*master, {mix.dryL, mix.dryR, mix.sendL, mix.sendR});
    const auto wet = RenderStereo(reverb, {mix.sendL, mix.sendR});
    for (size_t i = 0; i < mix.dryL.size(); ++i) {
        ASSERT_NEAR(out.left[i], mix.dryL[i] + wet.left[i], 1e-6) << i;
        ASSERT_NEAR(out.right[i], mix.dryR[i] + wet.right[i], 1e-6) << i;
    }
}

TEST(QuattroMasterFx, TheMasterEqShapesTheSum)
{
    auto master = RunningMaster();
    master->MasterEqOn(true);
    master->MasterEqMid(-6.0f);
    // The tone sits at 800 Hz, where the mid band gives its full −6 dB.
    const auto sine = TestSupport::Sine(800.0, 0.1, 22048);
    const auto silence = TestSupport::Constant(22048, 0.0f);
    const auto out = RenderStereo(*master, {sine, sine, silence, silence});
    const std::span<const float> tail(out.right.data() + 11024, 11024);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(tail, 800.0) / 0.1), -6.0, 0.2);
}

TEST(QuattroMasterFx, TheCompressorHoldsTheMasterBelowFullScaleAndReportsItsMeters)
{
    auto master = RunningMaster();
    master->CompressorOn(true);
    master->CompressorComp(12.0f);
    master->CompressorOutput(-3.0f);
    // Before any audio has run, the meter has to read unity gain.
    EXPECT_EQ(master->GetCompressorGain(), 1.0f);
    const auto loud = TestSupport::Sine(200.0, 0.6, 22048);
    const auto silence = TestSupport::Constant(22048, 0.0f);
    const auto out = RenderStereo(*master, {loud, loud, silence, silence});
    const std::span<const float> tail(out.left.data() + 11024, 11024);
    // 0.891250938 is −1 dB; the output setting of −3 dB lowers it to about 0.631.
    const double ceiling = 0.891250938 * std::pow(10.0, -3.0 / 20.0);
    EXPECT_NEAR(TestSupport::Peak(tail), ceiling, 0.01);
    // 0.6 driven by 12 dB is 2.39; the gain holds it at the −1 dB threshold.
    EXPECT_LT(master->GetCompressorGain(), 0.5f);
    // Both channels carry the same tone, so the sum is twice the ceiling, about 1.26: this meter
    // can read above 1 while each channel stays below it.
    EXPECT_NEAR(master->GetOutputPeak(), 2.0 * ceiling, 0.03); // |left + right|
    master->CompressorOn(false);
    // Switching off resets both meters at once, without another block being processed.
    EXPECT_EQ(master->GetCompressorGain(), 1.0f);
    EXPECT_EQ(master->GetOutputPeak(), 0.0f);
}

TEST(QuattroMasterFx, ProcessesWithEverythingOnWithoutAllocating)
{
    auto master = RunningMaster();
    master->ReverbOn(true);
    master->ReverbOut(0.0f);
    master->MasterEqOn(true);
    master->MasterEqLow(3.0f);
    master->MasterEqMid(-2.0f);
    master->MasterEqHi(4.0f);
    master->CompressorOn(true);
    master->CompressorComp(6.0f);
    const Mix mix;
    const float* in[4] = {mix.dryL.data(), mix.dryR.data(), mix.sendL.data(), mix.sendR.data()};
    std::vector<float> outL(128), outR(128);
    float* out[2] = {outL.data(), outR.data()};
    TestSupport::AllocationCounter count;
    // The pointers do not advance, so the same first 128 frames are processed eight times.
    for (int i = 0; i < 8; ++i)
        master->Process(in, out, 128);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_LE(TestSupport::Peak(outL), 1.0);
}
