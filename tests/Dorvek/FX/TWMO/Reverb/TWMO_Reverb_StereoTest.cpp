#include "Dorvek/FX/TWMO/Reverb/TWMO_Reverb_Stereo.h"

#include "Dorvek/FX/TWMO/Reverb/ImpulseResponseGain.h"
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

std::unique_ptr<Reverb::Stereo> RunningReverb()
{
    auto reverb = std::make_unique<Reverb::Stereo>();
    reverb->Initialize();
    reverb->SetMaxBufferSize(128);
    reverb->SetSampleRate(44100.0f);
    return reverb;
}

} // namespace

TEST(ReverbStereo, AtMixZeroTheOutputIsTheDryInput)
{
    auto reverb = RunningReverb();
    reverb->Mix(0.0f);
    const auto left = TestSupport::WhiteNoise(0.7, 8192, 1), right = TestSupport::WhiteNoise(0.7, 8192, 2);
    const auto out = RenderStereo(*reverb, {left, right});
    EXPECT_EQ(out.left, left);
    EXPECT_EQ(out.right, right);
}

TEST(ReverbStereo, LineLengthsFollowTheDelayTable)
{
    auto reverb = RunningReverb();
    const int expected[] = {4439, 3058, 2128, 1658, 3998, 2617, 1687, 2099};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(reverb->LineLength(i), expected[i]) << i;
    reverb->SetSampleRate(48000.0f);
    EXPECT_EQ(reverb->LineLength(0), static_cast<int>(0.1006349 * 48000.0 + 0.5) + 1);
}

TEST(ReverbStereo, DecayTimeIsWhenTheLongestLineHasFallenSixtyDecibels)
{
    auto reverb = RunningReverb();
    reverb->DecayTime(2.0f);
    EXPECT_NEAR(reverb->AllPassGain(), 0.70640f, 5e-5f);
    // g^(t / 0.1006349 s) is −60 dB for any t.
    for (float t : {0.6f, 4.0f, 14.0f}) {
        reverb->DecayTime(t);
        EXPECT_NEAR(20.0 * std::log10(reverb->AllPassGain()) * t / 0.1006349, -60.0, 0.01) << t;
    }
}

TEST(ReverbStereo, FullyWetIsTheFilteredAllPassChainAlone)
{
    // The all-pass lines change no magnitude, so the wet path's response is the 150 Hz
    // high-pass times the colour low-pass (6500 Hz at the colour after construction,
    // 2 kHz at colour 0); a Q of 0.7 puts both at −3.1 dB at their corner.
    const double corner = 20.0 * std::log10(0.7);
    auto reverb = RunningReverb();
    reverb->Mix(1.0f);
    reverb->DecayTime(0.5f);
    const auto impulse = TestSupport::Impulse(2 * 44100);
    auto out = RenderStereo(*reverb, {impulse, impulse});
    for (const auto* ir : {&out.left, &out.right}) {
        EXPECT_NEAR(ImpulseResponseGain::GainDbAt(*ir, 1000.0), 0.0, 0.2);
        EXPECT_NEAR(ImpulseResponseGain::GainDbAt(*ir, 150.0), corner, 0.2);
        EXPECT_NEAR(ImpulseResponseGain::GainDbAt(*ir, 6500.0), corner, 0.2);
    }
    EXPECT_NE(out.left, out.right); // different line lengths on the two sides
    reverb->Reset();
    reverb->Color(0.0f);
    out = RenderStereo(*reverb, {impulse, impulse});
    EXPECT_NEAR(ImpulseResponseGain::GainDbAt(out.left, 2000.0), corner, 0.2);
    EXPECT_LT(ImpulseResponseGain::GainDbAt(out.left, 6000.0), -15.0);
}

TEST(ReverbStereo, ResetSilencesTheTail)
{
    auto reverb = RunningReverb();
    reverb->Mix(1.0f);
    const auto noise = TestSupport::WhiteNoise(0.5, 4096, 3);
    RenderStereo(*reverb, {noise, noise});
    reverb->Reset();
    const auto silence = TestSupport::Constant(8192, 0.0f);
    const auto out = RenderStereo(*reverb, {silence, silence});
    EXPECT_EQ(TestSupport::Peak(out.left), 0.0);
    EXPECT_EQ(TestSupport::Peak(out.right), 0.0);
}

TEST(ReverbStereo, ProcessesInPlaceWithoutAllocating)
{
    auto reverb = RunningReverb();
    auto reference = RunningReverb();
    reverb->Mix(0.4f);
    reference->Mix(0.4f);
    auto left = TestSupport::WhiteNoise(0.5, 2048, 4), right = TestSupport::WhiteNoise(0.5, 2048, 5);
    const auto expected = RenderStereo(*reference, {left, right});
    TestSupport::AllocationCounter count;
    TestSupport::ProcessStereoInPlace(*reverb, left, right);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
}
