/*
 * Measures the de-esser on synthetic signals: a low harmonic tone stands for the voice and a dense
 * group of high sines for sibilance. Each test sets parameters through the model's arrow operator,
 * runs whole signals through Render and then reads the gain meter, where 1 means no reduction.
 * Input and output are compared sample by sample when quiet, and frequency by frequency when loud.
 */
#include "Dorvek/FX/CNMO/DeEsser/CNMO_DeEsser_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::CNMO;
using namespace TestSupport;

using Model = RunningModel<DeEsser::Module>;

namespace {
// A vowel-like tone: the first harmonics of 150 Hz up to 900 Hz, falling in level.
std::vector<float> Vowel(int frames, double amplitude)
{
    std::vector<float> x(static_cast<std::size_t>(frames), 0.0f);
    for (int h = 1; h <= 6; ++h) {
        const auto partial = Sine(150.0 * h, amplitude / h, frames, kSampleRate, 0.3 * h);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] += partial[i];
    }
    return x;
}

// Sibilance: sines every 100 Hz from 6 to 8 kHz with scattered phases.
std::vector<float> Hiss(int frames, double amplitude)
{
    std::vector<float> x(static_cast<std::size_t>(frames), 0.0f);
    for (int k = 0; k <= 20; ++k) {
        // The phase grows with the square of k, which keeps the 21 sines from peaking together; in
        // phase they could add up to 21 times the amplitude.
        const auto partial = Sine(6000.0 + 100.0 * k, amplitude, frames, kSampleRate, 1.7 * k * k);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] += partial[i];
    }
    return x;
}

std::vector<float> Sum(const std::vector<float>& a, const std::vector<float>& b)
{
    // b must be at least as long as a, whose length sets the result.
    std::vector<float> s(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        s[i] = a[i] + b[i];
    return s;
}
} // namespace

TEST(DeEsser, QuietInputComesOutAtTheOutputGainWithinOneUlp)
{
    Model d;
    d->Output(2.0f);
    const auto in = Vowel(8192, 0.05);
    const auto out = d.Render(in);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float expected = 2.0f * in[i];
        const float ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
        ASSERT_LE(std::fabs(out[i] - expected), ulp) << i;
    }
    EXPECT_FLOAT_EQ(d->GainReduction(), 1.0f);
}

TEST(DeEsser, ALoudSibilantBandIsTurnedDownMoreThanTheVowelUnderIt)
{
    Model d;
    d->Mode(1.0f);  // -28 dB
    d->Type(false); // split at 5 kHz, below the whole burst
    EXPECT_NEAR(20.0 * std::log10(d->Inspect().Threshold()), -28.0, 1e-3);
    const int frames = 22050;
    const auto vowel = Vowel(frames, 0.3);
    const auto hiss = Hiss(frames, 0.05);
    const auto out = d.Render(Sum(vowel, hiss));
    EXPECT_LT(d->GainReduction(), 0.5f);

    const auto in = Sum(vowel, hiss);
    // The first 4,410 frames are left out so that the figures describe the settled gain rather
    // than its onset.
    const std::span<const float> inTail(in.data() + 4410, frames - 4410), outTail(out.data() + 4410, frames - 4410);
    auto reductionDb = [&](double hz) { return ToDb(AmplitudeAt(outTail, hz) / AmplitudeAt(inTail, hz)); };
    double hissDb = 0.0;
    for (double hz : {6000.0, 6500.0, 7000.0, 7500.0, 8000.0})
        hissDb += reductionDb(hz) / 5.0;
    const double vowelDb = (reductionDb(150.0) + reductionDb(300.0) + reductionDb(450.0)) / 3.0;
    EXPECT_LT(hissDb, -6.0);
    EXPECT_GT(vowelDb, -0.5);
    // Not implied by the two limits above: -6.2 dB for the hiss and -0.4 dB for the vowel would
    // pass both and fail here.
    EXPECT_LT(hissDb, vowelDb - 6.0);
    RecordProperty("sibilant_band_dB", std::to_string(hissDb));
    RecordProperty("vowel_dB", std::to_string(vowelDb));
}

TEST(DeEsser, ResetClearsTheMeter)
{
    Model d;
    d->Mode(1.0f);
    d.Render(Hiss(4410, 0.1));
    // Shows that the meter had moved, without which the check after Reset would prove nothing.
    EXPECT_LT(d->GainReduction(), 1.0f);
    d->Reset();
    EXPECT_FLOAT_EQ(d->GainReduction(), 1.0f);
}
