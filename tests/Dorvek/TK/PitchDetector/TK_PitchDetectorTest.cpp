/*
 * Runs tones, noise and silence through the detector in blocks of 128 samples and checks the
 * pitch, level and periodicity it then reports. Prepare configures an instance and resets it, and
 * Feed drives it, so a reading reflects the frames completed by then. GetPitchHz returns a number
 * even before any result, so IsPitched tells whether to use it. Further tests cover partly
 * configured instances and allocation during processing.
 */
#include "Dorvek/TK/PitchDetector/TK_PitchDetector.h"

#include "Support/AllocationCounter.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using Vorn::Dorvek::TK::PitchDetector::Module;

namespace {

constexpr float kFs = 44100.0f;

void Prepare(Module& pd, int decimation)
{
    pd.SetSampleRate(kFs);
    pd.SetMaxBufferSize(128);
    pd.SetDownSampling(decimation);
    pd.SetMinHertz(80.0f);
    pd.SetMaxHertz(1000.0f);
    pd.Reset();
}

void Feed(Module& pd, const std::vector<float>& x)
{
    // Whole blocks only: a tail shorter than 128 samples is dropped, so input lengths here are
    // multiples of 128.
    for (size_t i = 0; i + 128 <= x.size(); i += 128)
        pd.Process(x.data() + i, 128);
}

} // namespace

TEST(TKPitchDetector, SteadyToneIsPitchedWithinThreeTenthsOfAPercentAfterTwoFrames)
{
    Module pd;
    Prepare(pd, 1);
    EXPECT_EQ(pd.GetEstRateSamples(), 2048);
    EXPECT_EQ(pd.GetLatencySamples(), 4096);
    // 4096 samples are exactly the reported latency, so the first result drawn from the tone
    // arrives with the last of the 32 blocks.
    Feed(pd, TestSupport::Sine(330.0, 0.5, 4096));
    EXPECT_TRUE(pd.IsPitched()) << "periodicity " << pd.GetPeriodicity() << " level " << pd.GetLevel();
    // The parabola through a windowed frame's autocorrelation peak reads about 0.2 % sharp.
    EXPECT_NEAR(pd.GetPitchHz(), 330.0f, 330.0f * 0.003f);
}

TEST(TKPitchDetector, DecimatedByFourFindsAToneWithAStrongSecondHarmonic)
{
    Module pd;
    Prepare(pd, 4);
    // This counts decimated samples: 512 · 4 = 2048 at the input rate. The latency below is in
    // input samples, two such frames.
    EXPECT_EQ(pd.GetEstRateSamples(), 512);
    EXPECT_EQ(pd.GetLatencySamples(), 2 * 2048);
    // The period is 100 input samples, or 25 after decimation. Locking onto the harmonic would
    // read 882 Hz, far outside the tolerance of about 1.3 Hz.
    auto x = TestSupport::Sine(441.0, 0.5, 4096);
    const auto h2 = TestSupport::Sine(882.0, 0.4, 4096);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += h2[i];
    Feed(pd, x);
    EXPECT_TRUE(pd.IsPitched()) << "periodicity " << pd.GetPeriodicity() << " level " << pd.GetLevel();
    EXPECT_NEAR(pd.GetPitchHz(), 441.0f, 441.0f * 0.003f);
}

TEST(TKPitchDetector, TracksAChangeOfPitch)
{
    Module pd;
    Prepare(pd, 2);
    Feed(pd, TestSupport::Sine(220.0, 0.5, 8192));
    EXPECT_TRUE(pd.IsPitched());
    EXPECT_NEAR(pd.GetPitchHz(), 220.0f, 220.0f * 0.005f);
    // No Reset in between: the new tone has to displace the old reading by itself.
    Feed(pd, TestSupport::Sine(523.25, 0.5, 8192));
    EXPECT_TRUE(pd.IsPitched());
    EXPECT_NEAR(pd.GetPitchHz(), 523.25f, 523.25f * 0.005f);
}

TEST(TKPitchDetector, SilenceAndNoiseAreNotPitched)
{
    Module pd;
    Prepare(pd, 1);
    EXPECT_FLOAT_EQ(pd.GetPitchHz(), kFs / 100.0f); // before any result
    EXPECT_FALSE(pd.IsPitched());
    Feed(pd, std::vector<float>(8192, 0.0f));
    EXPECT_EQ(pd.GetLevel(), 0.0f);
    EXPECT_EQ(pd.GetPeriodicity(), 0.0f);
    EXPECT_FALSE(pd.IsPitched());

    Feed(pd, TestSupport::WhiteNoise(0.5, 16384, 3));
    EXPECT_FALSE(pd.IsPitched()) << pd.GetPitchHz() << " Hz, periodicity " << pd.GetPeriodicity();

    // A tone too quiet for the level threshold (the level grows with the square root of the
    // amplitude; 0.5 reads about 46 with this frame).
    pd.Reset();
    // By that rule the level here is about 46 · sqrt(1e-5 / 0.5), or 0.2.
    Feed(pd, TestSupport::Sine(330.0, 1.0e-5, 8192));
    EXPECT_FALSE(pd.IsPitched()) << "level " << pd.GetLevel();
}

TEST(TKPitchDetector, ProcessBeforeSetUpOrWithHostileRangesDoesNothingHarmful)
{
    const auto x = TestSupport::Sine(330.0, 0.5, 1024);
    Module bare;
    Feed(bare, x); // no transforms yet
    EXPECT_FALSE(bare.IsPitched());

    Module pd;
    pd.SetMaxBufferSize(128);
    pd.SetMinHertz(80.0f); // no sample rate yet: nothing created
    Feed(pd, x);
    // The last value is positive and finite, yet its period, 44100 / 1e-30 samples, is far beyond
    // the range of an int.
    for (float hz : {0.0f, -50.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e-30f}) {
        Module h;
        h.SetSampleRate(kFs);
        h.SetMaxBufferSize(128);
        h.SetMinHertz(hz);
        h.SetMaxHertz(hz);
        Feed(h, x);
        EXPECT_FALSE(h.IsPitched()) << hz;
    }
    // The sample rate arriving last applies the stored range.
    pd.SetMaxHertz(1000.0f);
    pd.SetSampleRate(kFs);
    pd.Reset();
    Feed(pd, TestSupport::Sine(330.0, 0.5, 4096));
    EXPECT_TRUE(pd.IsPitched());
}

TEST(TKPitchDetector, ProcessDoesNotAllocate)
{
    Module pd;
    Prepare(pd, 4);
    // Setup and input come before the counter, so their own allocations stay out of the count.
    const auto x = TestSupport::Sine(330.0, 0.5, 128 * 64);
    TestSupport::AllocationCounter count;
    Feed(pd, x);
    EXPECT_EQ(count.Allocations(), 0u);
}
