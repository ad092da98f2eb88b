// The oversampled waveshaper: transparent in the pass band apart from a short fixed delay,
// far less folding than the same shape at the base rate, a clipped wave ringing past the
// clip no further than the filters allow, the same result for any block size, and exactly
// the plain shape when switched off.

#include "Dorvek/TK/TK_OversampledShaper.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using Vorn::Dorvek::TK::OversampledShaper;
using namespace TestSupport;

namespace {

constexpr int kSettle = 4096;

struct Identity {
    float operator()(float v) const { return v; }
    float Mean(float a, float b) const { return 0.5f * (a + b); }
};
const Vorn::Dorvek::TK::HardClip HardClip{-1.0f, 1.0f};

namespace Oversampling = Vorn::Dorvek::TK::Oversampling;

// Every way a shaper can be set, by name.
struct Setting {
    const char* name;
    OversampledShaper::Setting setting;
    OversampledShaper Make() const { return OversampledShaper(setting); }
};
constexpr Setting kUsual{"usual", Oversampling::kTwice};
constexpr Setting kDeep{"deep", Oversampling::kTwiceDeep};
constexpr Setting kFourTimes{"four times", Oversampling::kFourTimes};
constexpr Setting kFourTimesDeep{"four times deep", Oversampling::kFourTimesDeep};
constexpr Setting kFourTimesDeeper{"four times deeper", Oversampling::kFourTimesDeeper};
constexpr Setting kEightTimesDeeper{"eight times deeper", Oversampling::kEightTimesDeeper};
constexpr Setting kSettings[] = {
    kUsual,
    {"wide", Oversampling::kTwiceWide},
    kDeep,
    {"wide deep",
     {OversampledShaper::Transition::kWide, OversampledShaper::Rate::kTwice, OversampledShaper::Rejection::kDeep}},
    kFourTimes,
    {"four times wide", Oversampling::kFourTimesWide},
    kFourTimesDeep,
    kFourTimesDeeper,
    {"eight times", {OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kEightTimes}},
    kEightTimesDeeper};

template <class Shape>
std::vector<float> Shaped(std::vector<float> x, bool on, const Shape& shape, int block = 128,
                          const Setting& setting = kUsual)
{
    OversampledShaper shaper = setting.Make();
    shaper.Enable(on);
    return RenderInBlocks(std::move(x), block, [&](float* io, int n) { shaper.Process(io, n, shape); });
}

std::complex<double> Bin(std::span<const float> x, double hz)
{
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    std::complex<double> sum;
    for (size_t i = 0; i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * std::polar(1.0, -w * static_cast<double>(i));
    return sum;
}

TEST(OversampledShaper, PassesThePassBandWithItsStatedDelay)
{
    struct Case {
        double hz;
        double maxLossDb;
    };
    for (const Setting& setting : kSettings)
        for (const Case c :
             {Case{100.0, 0.01}, Case{1000.0, 0.01}, Case{5000.0, 0.02}, Case{10000.0, 0.05}, Case{15000.0, 0.3}}) {
            const auto in = Sine(c.hz, 0.5, kSettle + 8820);
            const auto out = Shaped(in, true, Identity{}, 128, setting);
            const std::span<const float> a(in.data() + kSettle, 8820), b(out.data() + kSettle, 8820);
            const std::complex<double> ratio = Bin(b, c.hz) / Bin(a, c.hz);
            EXPECT_NEAR(ToDb(std::abs(ratio)), 0.0, c.maxLossDb) << c.hz << " Hz, " << setting.name;
            if (c.hz <= 1000.0) {
                const double delay = -std::arg(ratio) / (2.0 * std::numbers::pi * c.hz / kSampleRate);
                EXPECT_NEAR(delay, setting.Make().DelaySamples(), 0.05) << c.hz << " Hz, " << setting.name;
            }
        }
}

TEST(OversampledShaper, FoldsFarLessOfAHardClipBack)
{
    // A sine driven 12 dB into a hard clip: its odd harmonics fall off slowly, so at the base
    // rate everything above 22 kHz folds back, heard as a dissonant fizz around the note.
    struct Case {
        double hz;
        double plainAboveDb;  // the base-rate clip folds at least this much
        double oversampledDb; // oversampled, at most this much
    };
    for (const Case c : {Case{1000.0, -45.0, -56.0}, Case{4000.0, -25.0, -45.0}, Case{6000.0, -18.0, -40.0}}) {
        const auto in = Sine(c.hz, 4.0, kSettle + 16384);
        const auto plain = Shaped(in, false, HardClip);
        const auto over = Shaped(in, true, HardClip);
        const double plainDb = AliasToSignalDb(std::span<const float>(plain.data() + kSettle, 16384), c.hz);
        const double overDb = AliasToSignalDb(std::span<const float>(over.data() + kSettle, 16384), c.hz);
        EXPECT_GT(plainDb, c.plainAboveDb) << c.hz << " Hz";
        EXPECT_LT(overDb, c.oversampledDb) << c.hz << " Hz";
    }
}

// The stronger settings each fold less of a 6 kHz tone driven 12 dB into a hard clip back
// than the usual one: the deep half-band what lies between 25 and 44 kHz, four times the
// rate what the means leave above the high rate's Nyquist frequency, and both together most.
TEST(OversampledShaper, StrongerSettingsFoldLessOfAHardClipBack)
{
    struct Case {
        const Setting& setting;
        double gainOverUsualDb; // at least this much less than the usual setting
    };
    const auto in = Sine(6000.0, 4.0, kSettle + 16384);
    const auto fold = [&](const Setting& setting) {
        const auto out = Shaped(in, true, HardClip, 128, setting);
        return AliasToSignalDb(std::span<const float>(out.data() + kSettle, 16384), 6000.0);
    };
    const double usual = fold(kUsual);
    EXPECT_LT(usual, -45.0);
    for (const Case c :
         {Case{kDeep, 1.0}, Case{kFourTimes, 1.5}, Case{kFourTimesDeep, 6.0}, Case{kEightTimesDeeper, 18.0}})
        EXPECT_LE(fold(c.setting), usual - c.gainOverUsualDb) << c.setting.name << " (usual " << usual << " dB)";
}

// A bright tone (its second and third harmonics a quarter and a fifth of it, as a pre-amp
// leaves it) driven 40 dB past a hard clip, as a power amp driven flat out: its output is a
// square wave whose edges fall between the high-rate samples, and the means place them a
// little off wherever the wave bends, so the 29th harmonic of a 6 kHz tone, next to four
// times the base rate, folds to 2.4 kHz at four times the rate. At eight times the rate it
// lies below the high rate's Nyquist frequency and is filtered away; a 4 kHz tone folds less
// back in all too.
TEST(OversampledShaper, EightTimesTheRateKeepsAToneDrivenFarPastTheClipFromFoldingAboutFourTimesIt)
{
    const auto bright = [](double hz) {
        auto x = Sine(hz, 100.0, kSettle + 16384);
        const auto second = Sine(2.0 * hz, 25.0, kSettle + 16384), third = Sine(3.0 * hz, 20.0, kSettle + 16384);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += second[i] + third[i];
        return x;
    };
    const auto tail = [&](double hz, const Setting& setting) {
        const auto out = Shaped(bright(hz), true, HardClip, 128, setting);
        return std::vector<float>(out.begin() + kSettle, out.end());
    };
    const auto fourTimes = tail(6000.0, kFourTimesDeep), eightTimes = tail(6000.0, kEightTimesDeeper);
    const double foldAtFourTimes = ToDb(AmplitudeAt(fourTimes, 2400.0) / AmplitudeAt(fourTimes, 6000.0));
    const double foldAtEightTimes = ToDb(AmplitudeAt(eightTimes, 2400.0) / AmplitudeAt(eightTimes, 6000.0));
    EXPECT_GT(foldAtFourTimes, -65.0) << "the fold the measurement is about";
    EXPECT_LT(foldAtEightTimes, foldAtFourTimes - 15.0);
    for (double hz : {4000.0, 6000.0})
        EXPECT_LT(AliasToSignalDb(tail(hz, kEightTimesDeeper), hz), AliasToSignalDb(tail(hz, kFourTimesDeep), hz) - 8.0)
            << hz << " Hz";
}

// Two hard clips in a row, as in a high-gain amp: the first one's fifth harmonic of a 4 kHz
// tone, 20 kHz, reaches the second one with an image at 24.1 kHz beside it, which the second
// mixes with the fourth and sixth (16 and 24 kHz) down to a growl at 100 Hz. The deep
// half-band keeps that image out. Three in a row at eight times the rate, where little folds
// any more, still growl with four sections, each stage passing on sidebands 100 Hz either
// side of the harmonics for the next to turn into the growl; five keep it under the note.
TEST(OversampledShaper, TheDeepHalfBandKeepsAChainFromGrowlingUnderTheNote)
{
    struct Case {
        const Setting& setting;
        int clips;
        double lowestDb, highestDb; // the growl at 100 Hz against the note
    };
    const Setting eightTimesDeep{"eight times deep",
                                 {OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kEightTimes,
                                  OversampledShaper::Rejection::kDeep}};
    // The usual setting's growl, and eight times the rate's with four sections, show the
    // measurement still has its subject.
    for (const Case c :
         {Case{kUsual, 2, -56.0, -46.0}, Case{kDeep, 2, -200.0, -63.0}, Case{kFourTimesDeep, 2, -200.0, -76.0},
          Case{eightTimesDeep, 3, -62.0, -50.0}, Case{kEightTimesDeeper, 3, -200.0, -67.0}}) {
        std::vector<OversampledShaper> clips(static_cast<size_t>(c.clips), c.setting.Make());
        for (OversampledShaper& clip : clips)
            clip.Enable(true);
        const auto out = RenderInBlocks(Sine(4000.0, 4.0, kSettle + 16384), 128, [&](float* io, int n) {
            for (size_t k = 0; k < clips.size(); ++k) {
                if (k > 0)
                    for (int i = 0; i < n; ++i)
                        io[i] *= 4.0f;
                clips[k].Process(io, n, HardClip);
            }
        });
        const std::vector<float> tail(out.begin() + kSettle, out.end());
        const double growl = ToDb(AmplitudeAt(tail, 100.0) / AmplitudeAt(tail, 4000.0));
        EXPECT_GE(growl, c.lowestDb) << c.setting.name << ", " << c.clips << " clips";
        EXPECT_LE(growl, c.highestDb) << c.setting.name << ", " << c.clips << " clips";
    }
}

// An octave up: a full-wave rectifier turns a 6 kHz tone into 12 kHz and a strong 24 kHz,
// which lies on the deep half-band's edge and folds to 20.1 kHz; the clip after it mixes
// that, and the image of 12 kHz at 32.1 kHz, with its own 24 and 36 kHz down to 3.9 kHz.
// The deeper half-band keeps both out.
TEST(OversampledShaper, TheDeeperHalfBandKeepsAnOctaveUpFromFoldingItsTopBackToThreePointNineKilohertz)
{
    struct Rectifier {
        float operator()(float v) const { return std::fabs(v); }
        float Mean(float a, float b) const
        {
            return Vorn::Dorvek::TK::MeanSplitAtZero(
                a, b, [](float x, float y) { return -0.5f * (x + y); },
                [](float x, float y) { return 0.5f * (x + y); });
        }
    };
    struct Case {
        const Setting& setting;
        double lowestDb, highestDb; // 3.9 kHz against the octave
    };
    // The deep setting's fold-back shows the measurement still has its subject.
    for (const Case c : {Case{kFourTimesDeep, -62.0, -52.0}, Case{kFourTimesDeeper, -200.0, -70.0}}) {
        OversampledShaper rectifier = c.setting.Make(), clip = c.setting.Make();
        rectifier.Enable(true);
        clip.Enable(true);
        const auto out = RenderInBlocks(Sine(6000.0, 3.4, kSettle + 16384), 128, [&](float* io, int n) {
            rectifier.Process(io, n, Rectifier{});
            for (int i = 0; i < n; ++i)
                io[i] -= 2.16f; // the rectified tone's mean, so that the clip squares it
            clip.Process(io, n, Vorn::Dorvek::TK::HardClip{-1.0f, 0.05f});
        });
        const std::vector<float> tail(out.begin() + kSettle, out.end());
        const double fold = ToDb(AmplitudeAt(tail, 3900.0) / AmplitudeAt(tail, 12000.0));
        EXPECT_GE(fold, c.lowestDb) << c.setting.name;
        EXPECT_LE(fold, c.highestDb) << c.setting.name;
    }
}

TEST(OversampledShaper, OffIsThePlainShapeAndEveryBlockSizeAgrees)
{
    const auto in = Sine(3000.0, 2.0, 4000);
    const auto off = Shaped(in, false, HardClip);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ(off[i], HardClip(in[i])) << i;
    const auto by128 = Shaped(in, true, HardClip, 128);
    for (int block : {4, 36, 100, 256}) {
        const auto other = Shaped(in, true, HardClip, block);
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(other[i], by128[i]) << "block " << block << " sample " << i;
    }
}

TEST(OversampledShaper, AClippedWaveRingsPastTheClipNoFurtherThanTheRingGainAndNaNPasses)
{
    // A hard clip holds its level at the high rate; the way down rings past it on each edge.
    // Driven by a 7 kHz tone and by loud noise, the ring stays within the stated gain, which
    // is that of a short, well-damped filter.
    for (const Setting& setting : kSettings) {
        const float gain = setting.Make().RingGainAsSet();
        EXPECT_GT(gain, 1.0f) << setting.name;
        // The four- and five-section half-bands' sharper stop bands ring a little longer.
        EXPECT_LT(gain, setting.setting.rejection == OversampledShaper::Rejection::kUsual ? 3.0f : 3.5f)
            << setting.name;
        EXPECT_LE(gain, OversampledShaper::RingGain()) << setting.name;
        for (auto x : {Sine(7000.0, 3.0, 4096), WhiteNoise(4.0, 4096, 5)}) {
            OversampledShaper shaper = setting.Make();
            shaper.Enable(true);
            shaper.Process(x.data(), static_cast<int>(x.size()), HardClip);
            EXPECT_GT(Peak(x), 1.05) << setting.name;
            EXPECT_LE(Peak(x), gain) << setting.name;
        }
    }
    OversampledShaper shaper;
    shaper.Enable(true);
    auto x = Sine(7000.0, 3.0, 2048);
    x[1000] = std::nanf("");
    shaper.Process(x.data(), static_cast<int>(x.size()), HardClip);
    EXPECT_TRUE(std::isnan(x[1000]));
}

TEST(OversampledShaper, SwitchingStartsFromSilence)
{
    OversampledShaper shaper;
    shaper.Enable(true);
    auto loud = Constant(256, 0.9f);
    shaper.Process(loud.data(), 256, Identity{});
    shaper.Enable(false);
    shaper.Enable(true);
    auto silence = Constant(64, 0.0f);
    shaper.Process(silence.data(), 64, Identity{});
    EXPECT_EQ(Peak(silence), 0.0);
}

} // namespace
