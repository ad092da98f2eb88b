#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
struct Reverb {
    SpringReverb::Module m;
    Reverb()
    {
        m.Initialize();
        m.SetMaxBufferSize(256);
        m.SetSampleRate(44100.0f);
    }
    std::vector<float> Run(std::vector<float> x, int block = 128)
    {
        return RenderInBlocks(std::move(x), block, [&](float* io, int n) { m.Process(io, io, n); });
    }
};

// Index of the largest magnitude in [from, to).
int PeakIndex(const std::vector<float>& x, int from, int to)
{
    auto it =
        std::max_element(x.begin() + from, x.begin() + to, [](float a, float b) { return std::abs(a) < std::abs(b); });
    return static_cast<int>(it - x.begin());
}
} // namespace

TEST(SpringReverb, CombLengthsAndFeedbacksAt44100)
{
    Reverb r;
    const int expected[] = {1309, 1455, 1812, 1927};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.m.CombDelay(k), expected[k]);
        EXPECT_NEAR(SpringReverb::Module::kCombFeedback[k],
                    std::pow(10.0, -3.0 * SpringReverb::Module::kCombSeconds[k] / 2.6), 1e-6);
    }
}

TEST(SpringReverb, ImpulseRecirculatesAfter1310And1456Samples)
{
    Reverb r;
    r.m.DryAdjust(0.0f);
    r.m.Level(1.0f);
    const auto wet = r.Run(Impulse(8192));
    const int first = PeakIndex(wet, 0, 300);
    EXPECT_EQ(PeakIndex(wet, 1200, 1420) - first, 1310);
    EXPECT_EQ(PeakIndex(wet, 1420, 1700) - first, 1456);
    // Both combs pass the first arrival; each recirculation carries one comb's feedback.
    const double arrival = std::abs(wet[static_cast<size_t>(first)]);
    EXPECT_NEAR(std::abs(wet[static_cast<size_t>(first + 1310)]) / arrival, 0.9241251 / 2.0, 0.01);
    // At quality off nothing arrives at the lengths of combs 3 and 4.
    EXPECT_LT(std::abs(wet[static_cast<size_t>(first + 1813)]), 0.05 * arrival);
}

TEST(SpringReverb, FirstArrivalIsTheBandPassWithItsColourPeak)
{
    // Before the first recirculation the wet path is the two combs' direct sum of the
    // band-passed, coloured input: 2 × level/16 × band-pass × colour.
    auto firstArrival = [](bool colour) {
        Reverb r;
        r.m.DryAdjust(0.0f);
        r.m.Level(1.0f);
        if (!colour)
            r.m.ColorAdjust(0.0f, 700.0f, 0.3f);
        auto wet = r.Run(Impulse(1280));
        return wet;
    };
    const auto coloured = firstArrival(true), plain = firstArrival(false);
    // Unity band-pass at its 2121 Hz centre, so the plain arrival is 2/16 there.
    EXPECT_NEAR(ToDb(AmplitudeAt(plain, 2121.0) * 1280.0 / 2.0), ToDb(2.0 / 16.0), 0.1);
    EXPECT_LT(AmplitudeAt(plain, 300.0), AmplitudeAt(plain, 2121.0) / 2.0);
    // The default colour adds +8 dB at 700 Hz.
    EXPECT_NEAR(ToDb(AmplitudeAt(coloured, 700.0) / AmplitudeAt(plain, 700.0)), 8.0, 0.05);
}

TEST(SpringReverb, WetPathIsLevelOverSixteenTimesWetAdjust)
{
    Reverb a, b;
    a.m.DryAdjust(0.0f);
    b.m.DryAdjust(0.0f);
    a.m.Level(1.0f);
    b.m.Level(0.5f);
    b.m.WetAdjust(1.9f);
    EXPECT_FLOAT_EQ(b.m.WetGain(), 0.5f * 1.9f / 16.0f);
    const auto wa = a.Run(Impulse(4096)), wb = b.Run(Impulse(4096));
    for (size_t i = 0; i < wa.size(); i += 97)
        EXPECT_NEAR(wb[i], wa[i] * 0.95f, 1e-6f);
}

TEST(SpringReverb, LevelZeroIsExactlyTheDryPathAndEmptiesTheTail)
{
    Reverb r;
    r.m.DryAdjust(0.8f);
    r.m.Level(0.7f);
    r.Run(WhiteNoise(0.5, 8192, 3)); // fill the springs
    r.m.Level(0.0f);
    const auto in = WhiteNoise(0.5, 1024, 4);
    const auto out = r.Run(in);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ(out[i], in[i] * 0.8f) << i;
    r.m.Level(0.7f);
    EXPECT_EQ(Peak(r.Run(Constant(8192, 0.0f))), 0.0);
}

TEST(SpringReverb, QualityAddsCombsThreeAndFourFromAnEmptyStart)
{
    Reverb r;
    r.m.DryAdjust(0.0f);
    r.m.Level(1.0f);
    r.m.Quality(true);
    const auto wet = r.Run(Impulse(8192));
    const int first = PeakIndex(wet, 0, 300);
    EXPECT_EQ(PeakIndex(wet, 1750, 1880) - first, 1813);
    EXPECT_EQ(PeakIndex(wet, 1880, 2000) - first, 1928);

    // Off and on again: combs 3 and 4 have forgotten what they held, 1 and 2 have not.
    Reverb fresh;
    fresh.m.DryAdjust(0.0f);
    fresh.m.Level(1.0f);
    fresh.m.Quality(false);
    r.m.Quality(false);
    r.m.Quality(true);
    fresh.Run(Impulse(8192)); // the same history through combs 1 and 2 only
    fresh.m.Quality(true);
    const auto a = r.Run(Constant(4096, 0.0f)), b = fresh.Run(Constant(4096, 0.0f));
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-6f) << i;
}

TEST(SpringReverb, ProcessAllocatesNothing)
{
    Reverb r;
    r.m.Level(1.0f);
    r.m.Quality(true);
    auto x = WhiteNoise(1.0, 256, 9);
    AllocationCounter count;
    for (int k = 0; k < 50; ++k)
        r.m.Process(x.data(), x.data(), 256);
    EXPECT_EQ(count.Allocations(), 0u);
}
