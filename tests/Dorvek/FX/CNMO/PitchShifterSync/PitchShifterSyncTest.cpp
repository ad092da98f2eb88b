/*
 * Runs the pitch shifters block by block on periodic tones or noise and measures what comes out.
 * The engines do not find the pitch here: each test hands them the period in samples through
 * SetFundLen, matched to the tone where one is used. With no shift the output is compared with the
 * input itself; with a shift the pitch is estimated from a stretch that begins 22,050 samples in,
 * after start-up.
 */
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_FormantEngine.h"
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_NonFormantEngine.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync;
using namespace TestSupport;

namespace {
constexpr float kFs = 44100.0f;
constexpr int kBlock = 128;

// A voice-like periodic tone: a fundamental and two harmonics.
std::vector<float> Tone(double hz, int n)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double ph = 2.0 * M_PI * hz * i / kFs;
        x[static_cast<std::size_t>(i)] =
            static_cast<float>(0.4 * std::sin(ph) + 0.2 * std::sin(2 * ph) + 0.1 * std::sin(3 * ph));
    }
    return x;
}

template <class F>
std::vector<float> InBlocks(const std::vector<float>& in, F&& process)
{
    std::vector<float> out(in.size());
    // Whole blocks only, so a remainder stays at 0: of 44,100 samples, 344 blocks fill 44,032 and
    // the last 68 are not processed.
    for (std::size_t s = 0; s + kBlock <= in.size(); s += kBlock)
        process(in.data() + s, out.data() + s, kBlock);
    return out;
}
} // namespace

TEST(NonFormantEngine, RatioOneReturnsTheInputExactlyAndTheRingFitsTheLongestPeriod)
{
    NonFormantEngine e;
    e.SetSampleRate(kFs);
    e.SetMaxBufferSize(kBlock);
    EXPECT_EQ(e.RingSize(), 4096);
    e.SetFundLen(kFs / 220.0f);
    e.SetSemitonesShift(0.0f);
    const auto in = WhiteNoise(0.5, 44100, 3);
    const auto out = InBlocks(in, [&](const float* i, float* o, int n) { e.Process(i, o, n); });
    // Stops at 43,972, short of the unprocessed remainder.
    for (std::size_t k = 0; k + kBlock <= in.size(); ++k)
        ASSERT_EQ(out[k], in[k]) << "sample " << k;
}

TEST(NonFormantEngine, ShiftsAToneByTheRatioBothWays)
{
    for (float semitones : {-5.0f, 3.0f, 7.0f}) {
        NonFormantEngine e;
        e.SetSampleRate(kFs);
        e.SetMaxBufferSize(kBlock);
        e.SetFundLen(kFs / 220.0f);
        e.SetSemitonesShift(semitones);
        const auto out = InBlocks(Tone(220.0, 88200), [&](const float* i, float* o, int n) { e.Process(i, o, n); });
        const std::span<const float> tail(out.data() + 22050, 44100);
        const double expected = 220.0 * std::exp2(semitones / 12.0);
        // The difference is in cents, a hundredth of a semitone, so the same tolerance of 10
        // applies to each shift. For 7 semitones the expected pitch is about 329.6 Hz.
        EXPECT_NEAR(1200.0 * std::log2(EstimatePitchHz(tail, 100.0, 1000.0) / expected), 0.0, 10.0) << semitones;
    }
}

TEST(FormantEngine, NoShiftWithAWholePeriodRebuildsTheInputDelayed)
{
    FormantEngine e;
    e.SetSampleRate(kFs);
    e.SetMaxBufferSize(kBlock);
    e.SetFundLen(200.0f); // a whole number of samples
    // 44,100 / 220.5 is exactly the 200 samples given as the period.
    const auto in = Tone(220.5, 44100);
    const auto out = InBlocks(in, [&](const float* i, float* o, int n) { e.Process(i, o, n); });
    // The lag is the one where output and input agree best after start-up.
    int bestLag = -1;
    double bestError = 1e9;
    for (int lag = 0; lag < 1000; ++lag) {
        double worst = 0.0;
        // Starting at 10,000 keeps k - lag from going below 0 for lags up to 999.
        for (std::size_t k = 10000; k < 30000; ++k)
            worst = std::max(worst, std::fabs(double(out[k]) - in[k - static_cast<std::size_t>(lag)]));
        // The comma puts both assignments under the if. The tone repeats every 200 samples, so
        // lags 200 apart fit about equally well and the lag found is not a unique delay.
        if (worst < bestError)
            bestError = worst, bestLag = lag;
    }
    EXPECT_GE(bestLag, 0);
    EXPECT_LE(bestError, 1e-4) << "lag " << bestLag;
}

TEST(FormantEngine, TwelveSemitonesUpOnA220HzToneMeasures440Hz)
{
    FormantEngine e;
    e.SetSampleRate(kFs);
    e.SetMaxBufferSize(kBlock);
    e.SetFundLen(kFs / 220.0f);
    e.SetPitchShift(12.0f);
    const auto out = InBlocks(Tone(220.0, 88200), [&](const float* i, float* o, int n) { e.Process(i, o, n); });
    const std::span<const float> tail(out.data() + 22050, 44100);
    EXPECT_NEAR(EstimatePitchHz(tail, 100.0, 1500.0), 440.0, 440.0 * 0.005);
}

TEST(FormantEngineArray, VoicesShareTheAnalysisAndKeepTheirOwnShift)
{
    FormantEngineArray a(2);
    a.SetSampleRate(kFs);
    a.SetMaxBufferSize(kBlock);
    a.SetFundLen(kFs / 220.0f);
    a.SetPitchShift(0, 7.0f);
    a.SetPitchShift(1, -12.0f);
    const auto in = Tone(220.0, 88200);
    std::vector<float> v0(in.size()), v1(in.size());
    for (std::size_t s = 0; s + kBlock <= in.size(); s += kBlock) {
        // One PutInput serves both voices, and each is then read for the same block before the
        // next goes in.
        a.PutInput(in.data() + s, kBlock);
        a.GetOutput(0, v0.data() + s, kBlock);
        a.GetOutput(1, v1.data() + s, kBlock);
    }
    EXPECT_NEAR(EstimatePitchHz(std::span<const float>(v0.data() + 22050, 44100), 100.0, 1500.0),
                220.0 * std::exp2(7.0 / 12.0), 2.0);
    // The search starts at 60 Hz rather than 100, leaving room below the expected 110.
    EXPECT_NEAR(EstimatePitchHz(std::span<const float>(v1.data() + 22050, 44100), 60.0, 1500.0), 110.0, 1.0);
    EXPECT_TRUE(AllFinite(v0));
}
