/*
 * Checks the two-channel limiter: its output bound, the gain both channels share, the sum meter
 * and in-place processing. Tests start from a limiter that has been initialized and given a block
 * size and sample rate, then set the drive with Limit and the output with Level. Signals go
 * through as a left and right pair, and the tests read the rendered channels along with
 * CurrentGain and PeakMeter, which keep their state between renders until Reset.
 */
#include "Dorvek/FX/TWMO/Limiter/TWMO_Limiter_Stereo.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RenderStereo;

namespace {

constexpr double kThreshold = 0.891250938; // −1 dB

std::unique_ptr<Limiter::Stereo> RunningLimiter()
{
    auto limiter = std::make_unique<Limiter::Stereo>();
    limiter->Initialize();
    limiter->SetMaxBufferSize(128);
    limiter->SetSampleRate(44100.0f);
    return limiter;
}

} // namespace

TEST(LimiterStereo, NeverOutputsBeyondFullScale)
{
    auto limiter = RunningLimiter();
    limiter->Limit(20.0f);
    limiter->Level(0.0f);
    // Bursts of loud noise with silent gaps, so every burst hits a recovered detector.
    auto left = TestSupport::WhiteNoise(1.5, 44100, 1), right = TestSupport::WhiteNoise(1.5, 44100, 2);
    // Every second stretch of 2000 samples is silenced: 0 to 1999 is loud, 2000 to 3999 silent,
    // 4000 to 5999 loud again.
    for (size_t i = 0; i < left.size(); ++i)
        if ((i / 2000) % 2 == 1)
            left[i] = right[i] = 0.0f;
    const auto out = RenderStereo(*limiter, {left, right});
    EXPECT_LE(TestSupport::Peak(out.left), 1.0);
    EXPECT_LE(TestSupport::Peak(out.right), 1.0);
    // A limiter that muted everything would also meet the two bounds above, so the output must
    // come near the threshold too.
    EXPECT_GT(TestSupport::Peak(out.left), 0.85);
}

TEST(LimiterStereo, LimitsANegativePeakOnOneChannelWhileTheOtherIsQuiet)
{
    // Left only ever goes negative, to −1.5; right stays at 0.1. The detector follows the
    // louder magnitude, so the left peak is held at −1 dB rather than clipped at −1, and the
    // right channel is turned down with it.
    auto limiter = RunningLimiter();
    const int frames = 8820;
    std::vector<float> left(frames), right(frames, 0.1f);
    for (int i = 0; i < frames; ++i)
        left[static_cast<size_t>(i)] =
            static_cast<float>(-1.5 * std::fabs(std::sin(2.0 * std::numbers::pi * 100.0 * i / 44100.0)));
    const auto out = RenderStereo(*limiter, {left, right});
    double lowest = 0.0, rightAtPeak = 0.0;
    // The first 441 samples, one full period of 100 Hz, are skipped to leave out the first
    // reaction to the signal.
    for (int i = 441; i < frames; ++i)
        if (out.left[static_cast<size_t>(i)] < lowest) {
            lowest = out.left[static_cast<size_t>(i)];
            rightAtPeak = out.right[static_cast<size_t>(i)];
        }
    EXPECT_NEAR(lowest, -kThreshold, 0.01);
    // One gain serves both channels: bringing 1.5 down to 0.891 is a factor of 0.594, so the 0.1
    // on the right becomes about 0.0594.
    EXPECT_NEAR(rightAtPeak, 0.1 * kThreshold / 1.5, 0.002);
    EXPECT_LT(limiter->CurrentGain(), 1.0f);
}

TEST(LimiterStereo, PeaksBelowTheThresholdPassUnchanged)
{
    auto limiter = RunningLimiter();
    const auto left = TestSupport::Sine(220.0, 0.88, 8192), right = TestSupport::WhiteNoise(0.88, 8192, 7);
    const auto out = RenderStereo(*limiter, {left, right});
    // Exact equality holds only if the gain stays at exactly 1: both peaks, at 0.88, are just
    // under the threshold of 0.891.
    EXPECT_EQ(out.left, left);
    EXPECT_EQ(out.right, right);
    EXPECT_EQ(limiter->CurrentGain(), 1.0f);
}

TEST(LimiterStereo, InputDriveAndOutputLevelSetTheCeiling)
{
    auto limiter = RunningLimiter();
    limiter->Limit(12.0f);
    limiter->Level(-6.0f);
    const auto sine = TestSupport::Sine(200.0, 0.5, 22050);
    const auto out = RenderStereo(*limiter, {sine, sine});
    const std::span<const float> tail(out.left.data() + 11025, 11025);
    // 0.5 driven by 12 dB is over the threshold: held at −1 dB, then 6 dB down.
    EXPECT_NEAR(TestSupport::Peak(tail), kThreshold * std::pow(10.0, -6.0 / 20.0), 0.01);
}

TEST(LimiterStereo, TheMeterHoldsTheSumPeakAndFallsTwentyDecibelsInThreeTenthsOfASecond)
{
    auto limiter = RunningLimiter();
    const auto sine = TestSupport::Sine(200.0, 0.3, 4410);
    RenderStereo(*limiter, {sine, sine});
    const double held = limiter->PeakMeter();
    EXPECT_NEAR(held, 0.6, 0.02);                                // |left + right|
    const auto silence = TestSupport::Constant(128 * 103, 0.0f); // 103 blocks ≈ 0.3 s
    RenderStereo(*limiter, {silence, silence});
    // 103 blocks are 13184 samples, slightly short of 0.3 s, so the fall is about −19.93 dB and
    // needs the 0.1 dB of slack.
    EXPECT_NEAR(TestSupport::ToDb(limiter->PeakMeter() / held), -20.0, 0.1);
    limiter->Reset();
    EXPECT_EQ(limiter->PeakMeter(), 0.0f);
    EXPECT_EQ(limiter->CurrentGain(), 1.0f);
}

TEST(LimiterStereo, ProcessesInPlaceWithoutAllocating)
{
    auto limiter = RunningLimiter();
    limiter->Limit(10.0f);
    auto left = TestSupport::WhiteNoise(0.9, 2048, 4), right = TestSupport::WhiteNoise(0.9, 2048, 5);
    auto reference = RunningLimiter();
    reference->Limit(10.0f);
    const auto expected = RenderStereo(*reference, {left, right});
    // The counter starts after both limiters, the signals and the expected output exist, so their
    // allocations are not counted.
    TestSupport::AllocationCounter count;
    TestSupport::ProcessStereoInPlace(*limiter, left, right);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
}
