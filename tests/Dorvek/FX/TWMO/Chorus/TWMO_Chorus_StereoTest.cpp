/*
 * Checks the stereo chorus by sending known signals through both channels and working back to the
 * delay each one applied. An impulse gives a fixed delay through its centre of mass, and a ramp
 * gives a moving delay at each sample through DelayTrace. Most tests start from RunningChorus,
 * which is set to wet only because dry signal in the mix would falsify these readings. The last
 * two tests compare whole renders bit for bit, after a reset and when processing in place.
 */
#include "Dorvek/FX/TWMO/Chorus/TWMO_Chorus_Stereo.h"

#include "Dorvek/FX/TWMO/Chorus/DelayTrace.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/StereoRender.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RenderStereo;

namespace {

// +2 dB as a factor, about 1.2589. Delay readings divide by it, since an uncorrected gain would
// look like a change of delay.
const double kTrim = std::pow(10.0, 2.0 / 20.0);
constexpr int kMaxDelay = 883; // the 20 ms line at 44.1 kHz

// A chorus ready to render at 44.1 kHz with blocks of up to 128 frames; the sweep shape, rate and
// depth are left to the test.
struct RunningChorus {
    explicit RunningChorus(Chorus::Stereo::LFOID lfo, float rate, float depth)
    {
        chorus.Initialize();
        chorus.SetMaxBufferSize(128);
        chorus.SetSampleRate(44100.0f);
        chorus.LFO(lfo);
        chorus.Rate(rate);
        chorus.Depth(depth);
        chorus.Level(2.0f); // wet only
    }
    Chorus::Stereo chorus;
};

// Centre of mass of a smeared impulse, in samples.
double Centroid(const std::vector<float>& y)
{
    double sum = 0.0, moment = 0.0;
    for (size_t i = 0; i < y.size(); ++i) {
        sum += y[i];
        moment += static_cast<double>(i) * y[i];
    }
    // Linear interpolation splits an impulse delayed by 529.2 samples into 0.8 at 529 and 0.2 at
    // 530, and the weighted mean recovers 529.2. The samples must not sum to zero.
    return moment / sum;
}

} // namespace

TEST(ChorusStereo, AtDepthZeroTheWetPathIsTwelveMillisecondsLateOnBothChannels)
{
    RunningChorus c(Chorus::Stereo::kSine, 0.7f, 0.0f);
    const auto impulse = TestSupport::Impulse(2048, 100);
    const auto out = RenderStereo(c.chorus, {impulse, impulse});
    for (const auto* channel : {&out.left, &out.right}) {
        double sum = 0.0;
        for (float v : *channel)
            sum += v;
        EXPECT_NEAR(sum, kTrim, 1e-5); // the +2 dB trim on a wet-only path
        // The impulse enters at sample 100, so that offset comes off before comparing with 529.2
        // samples.
        EXPECT_NEAR(Centroid(*channel) - 100.0, 0.012 * 44100.0, 1e-3);
    }
}

TEST(ChorusStereo, TheDryShareIsTrimmedByTwoDecibels)
{
    // Built by hand because RunningChorus sets the level to wet only, while this test needs level
    // 0.
    Chorus::Stereo chorus;
    chorus.Initialize();
    chorus.SetMaxBufferSize(128);
    chorus.SetSampleRate(44100.0f);
    chorus.Level(0.0f);
    const auto noise = TestSupport::WhiteNoise(0.5, 1024, 3);
    const auto out = RenderStereo(chorus, {noise, noise});
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_NEAR(out.left[i], noise[i] * kTrim, 1e-6) << i;
}

TEST(ChorusStereo, TheTwoChannelsSweepInOppositeDirectionsAtTheLfoRate)
{
    struct Case {
        Chorus::Stereo::LFOID lfo;
        float rateSetting;
        double hz;
        double depthSamples;
    };
    // 8.6·x² + 0.1 Hz; above 1 Hz the depth is divided by the rate.
    const Case cases[] = {
        {Chorus::Stereo::kTriangle, 0.5f, 2.25, 44.1 * 8.0 / 2.25 * 0.5},
        {Chorus::Stereo::kSine, 0.3f, 0.874, 44.1 * 8.0 * 0.5},
    };
    for (const Case& k : cases) {
        RunningChorus c(k.lfo, k.rateSetting, 1.0f);
        const int frames = 5 * 44100;
        const auto ramp = DelayTrace::Ramp(frames);
        const auto out = RenderStereo(c.chorus, {ramp, ramp});
        const auto left = DelayTrace::FromOutput(out.left, kTrim, kMaxDelay);
        const auto right = DelayTrace::FromOutput(out.right, kTrim, kMaxDelay);
        // Only the left rate is measured. The constant sum checked below ties the right channel to
        // it as its mirror image.
        EXPECT_NEAR(DelayTrace::FrequencyHz(left), k.hz, 0.01 * k.hz) << k.lfo;
        double lo = 1e9, hi = -1e9, sumError = 0.0;
        // Starts at the first entry FromOutput fills in; the ones before it are NaN.
        for (size_t i = kMaxDelay + 2; i < left.size(); ++i) {
            lo = std::fmin(lo, left[i]);
            hi = std::fmax(hi, left[i]);
            // Base + depth·(h + 1) and base + depth·(1 − h) always add up to 2·(base + depth).
            sumError = std::fmax(sumError, std::fabs(left[i] + right[i] - 2.0 * (529.2 + k.depthSamples)));
        }
        EXPECT_NEAR(lo, 529.2, 0.1) << k.lfo;
        EXPECT_NEAR(hi, 529.2 + 2.0 * k.depthSamples, 0.1) << k.lfo;
        EXPECT_LT(sumError, 0.1) << k.lfo; // the reading is good to ~0.015 samples per side
    }
}

TEST(ChorusStereo, TheSineSweepHasNoJumpWhereItsCycleRestarts)
{
    // At 2.25 Hz and full depth the delay moves at most 0.025 samples per sample; a sine
    // table that did not close its cycle would jump by 15 samples once per period.
    for (auto lfo : {Chorus::Stereo::kSine, Chorus::Stereo::kTriangle}) {
        RunningChorus c(lfo, 0.5f, 1.0f);
        // One second holds 2.25 cycles, so the restart is passed at least twice. The limit of 0.05
        // is double the steepest regular step.
        const auto ramp = DelayTrace::Ramp(44100);
        const auto out = RenderStereo(c.chorus, {ramp, ramp});
        EXPECT_LT(DelayTrace::LargestStep(DelayTrace::FromOutput(out.left, kTrim, kMaxDelay)), 0.05) << lfo;
        EXPECT_LT(DelayTrace::LargestStep(DelayTrace::FromOutput(out.right, kTrim, kMaxDelay)), 0.05) << lfo;
    }
}

TEST(ChorusStereo, ResetClearsTheLinesAndRestartsTheSweep)
{
    RunningChorus c(Chorus::Stereo::kSine, 0.4f, 0.6f);
    const auto noise = TestSupport::WhiteNoise(0.5, 4096, 8);
    const auto first = RenderStereo(c.chorus, {noise, noise});
    c.chorus.Reset();
    const auto again = RenderStereo(c.chorus, {noise, noise});
    // Exact equality needs the sweep phase as well as the lines back at their starting state, with
    // the knob settings kept.
    EXPECT_EQ(first.left, again.left);
    EXPECT_EQ(first.right, again.right);
}

TEST(ChorusStereo, ProcessesInPlaceWithoutAllocating)
{
    RunningChorus c(Chorus::Stereo::kSine, 0.4f, 0.6f);
    RunningChorus reference(Chorus::Stereo::kSine, 0.4f, 0.6f);
    auto left = TestSupport::WhiteNoise(0.5, 1024, 1);
    auto right = TestSupport::WhiteNoise(0.5, 1024, 2);
    const auto expected = RenderStereo(reference.chorus, {left, right});
    // Counting starts after the inputs and the expected output exist, so their own allocations
    // stay out of it.
    TestSupport::AllocationCounter count;
    TestSupport::ProcessStereoInPlace(c.chorus, left, right);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
}
