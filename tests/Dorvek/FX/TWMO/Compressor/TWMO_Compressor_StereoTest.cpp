/*
 * Checks the stereo compressor's gain, which is derived from the mid signal and applied equally to
 * both channels. Steady levels and a tone test the gain it settles on above the threshold, and
 * quieter signals test that it leaves them alone below it. RunningCompressor supplies the common
 * setup, and each test adds the threshold and whatever else it needs. CurrentGain gives the
 * reduction without the make-up gain, so the two can be checked apart.
 */
#include "Dorvek/FX/TWMO/Compressor/TWMO_Compressor_Stereo.h"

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

// The caller owns the compressor. Threshold, amount and make-up gain keep their defaults until a
// test sets them.
std::unique_ptr<Compressor::Stereo> RunningCompressor()
{
    auto compressor = std::make_unique<Compressor::Stereo>();
    compressor->Initialize();
    compressor->SetMaxBufferSize(128);
    compressor->SetSampleRate(44100.0f);
    compressor->Attack(1.0f);
    compressor->Release(100.0f);
    return compressor;
}

} // namespace

TEST(CompressorStereo, SettlesOnTheGainItsAmountGives)
{
    // A steady level of 0.5 on the mid signal against a −12 dB threshold (0.251):
    // gain = (1 − c) + c·threshold/level, then the make-up gain of +3 dB.
    const double threshold = std::pow(10.0, -12.0 / 20.0), makeUp = std::pow(10.0, 3.0 / 20.0);
    for (float amount : {0.0f, 0.5f, 0.75f, 1.0f}) {
        auto compressor = RunningCompressor();
        compressor->Threshold(-12.0f);
        compressor->MakeUpGain(3.0f);
        compressor->Compression(amount);
        // The mid level is (0.7 + 0.3) / 2 = 0.5. The unequal channels show that one gain serves
        // both and keeps their balance.
        const auto left = TestSupport::Constant(22050, 0.7f), right = TestSupport::Constant(22050, 0.3f);
        const auto out = RenderStereo(*compressor, {left, right});
        // At amount 0.5 this is 0.5 + 0.5·0.5024 = 0.751, so with the make-up factor of 1.4125 the
        // left channel ends near 0.743. At amount 0 the gain stays 1.
        const double gain = (1.0 - amount) + amount * threshold / 0.5;
        EXPECT_NEAR(out.left.back(), 0.7 * gain * makeUp, 1e-4) << amount;
        EXPECT_NEAR(out.right.back(), 0.3 * gain * makeUp, 1e-4) << amount;
        EXPECT_NEAR(compressor->CurrentGain(), gain, 1e-4) << amount;
    }
}

TEST(CompressorStereo, AtFullAmountASteadyToneIsHeldAtTheThreshold)
{
    auto compressor = RunningCompressor();
    compressor->Threshold(-20.0f);
    compressor->Compression(1.0f);
    compressor->Release(1000.0f); // slow enough to hold over the tone's cycles
    const auto sine = TestSupport::Sine(200.0, 0.5, 44100);
    const auto out = RenderStereo(*compressor, {sine, sine});
    // The first half second is skipped so that the attack does not count towards the peak. The
    // tone of 0.5 should then peak near 0.1, a gain of about 0.2.
    const std::span<const float> tail(out.left.data() + 22050, 22050);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::Peak(tail)), -20.0, 0.3);
}

TEST(CompressorStereo, BelowTheThresholdOnlyTheMakeUpGainApplies)
{
    auto compressor = RunningCompressor();
    compressor->Threshold(-6.0f);
    compressor->MakeUpGain(-2.0f);
    // Computed in float because the comparison below is exact. It can only hold if the
    // compressor's own gain stays at exactly 1, as −6 dB is 0.501 and the signals are set to 0.4.
    const float makeUp = std::pow(10.0f, -2.0f / 20.0f);
    const auto left = TestSupport::Sine(300.0, 0.4, 4096), right = TestSupport::WhiteNoise(0.4, 4096, 9);
    const auto out = RenderStereo(*compressor, {left, right});
    for (size_t i = 0; i < left.size(); ++i) {
        ASSERT_EQ(out.left[i], left[i] * makeUp) << i;
        ASSERT_EQ(out.right[i], right[i] * makeUp) << i;
    }
}

TEST(CompressorStereo, ResetReturnsTheGainToOne)
{
    auto compressor = RunningCompressor();
    compressor->Threshold(-20.0f);
    const auto loud = TestSupport::Constant(4096, 0.8f);
    RenderStereo(*compressor, {loud, loud});
    // Shows that the gain has moved before Reset is tried. Full compression would settle at 0.1 /
    // 0.8 = 0.125; the amount is not set here, so the limit of 0.2 relies on a high default.
    EXPECT_LT(compressor->CurrentGain(), 0.2f);
    compressor->Reset();
    EXPECT_EQ(compressor->CurrentGain(), 1.0f);
}

TEST(CompressorStereo, ProcessesInPlaceWithoutAllocating)
{
    auto compressor = RunningCompressor();
    auto reference = RunningCompressor();
    // Both instances need identical settings, since the in-place result is compared bit for bit
    // with the reference.
    for (auto* c : {compressor.get(), reference.get()}) {
        c->Threshold(-18.0f);
        c->Compression(0.8f);
    }
    auto left = TestSupport::WhiteNoise(0.5, 2048, 4), right = TestSupport::WhiteNoise(0.5, 2048, 5);
    const auto expected = RenderStereo(*reference, {left, right});
    TestSupport::AllocationCounter count;
    TestSupport::ProcessStereoInPlace(*compressor, left, right);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
}
