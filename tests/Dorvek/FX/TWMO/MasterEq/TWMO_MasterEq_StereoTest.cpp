#include "Dorvek/FX/TWMO/MasterEq/TWMO_MasterEq_Stereo.h"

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

std::unique_ptr<MasterEq::Stereo> RunningEq()
{
    auto eq = std::make_unique<MasterEq::Stereo>();
    eq->Initialize();
    eq->SetMaxBufferSize(128);
    eq->SetSampleRate(44100.0f);
    return eq;
}

// Gain of the left channel (and the right, which must match) at one frequency.
double GainDbAt(MasterEq::Stereo& eq, double hz)
{
    const auto sine = TestSupport::Sine(hz, 0.1, 44100);
    const auto out = RenderStereo(eq, {sine, sine});
    const std::span<const float> tailL(out.left.data() + 22050, 22050), tailR(out.right.data() + 22050, 22050);
    const double left = TestSupport::AmplitudeAt(tailL, hz), right = TestSupport::AmplitudeAt(tailR, hz);
    EXPECT_NEAR(left, right, 1e-6);
    return TestSupport::ToDb(left / 0.1);
}

double LargestStep(const std::vector<float>& y, size_t from, size_t to)
{
    double largest = 0.0;
    for (size_t i = from + 1; i < to; ++i)
        largest = std::fmax(largest, std::fabs(y[i] - y[i - 1]));
    return largest;
}

} // namespace

TEST(MasterEqStereo, FlatGainsPassTheInputExactly)
{
    auto eq = RunningEq();
    const auto left = TestSupport::WhiteNoise(0.8, 4096, 1), right = TestSupport::WhiteNoise(0.8, 4096, 2);
    auto out = RenderStereo(*eq, {left, right});
    EXPECT_EQ(out.left, left);
    EXPECT_EQ(out.right, right);
    // Bands that were used and returned to 0 dB are skipped again.
    eq->GainLow(6.0f);
    eq->GainHi(-4.0f);
    RenderStereo(*eq, {left, right});
    eq->GainLow(0.0f);
    eq->GainHi(0.0f);
    out = RenderStereo(*eq, {left, right});
    EXPECT_EQ(out.left, left);
    EXPECT_EQ(out.right, right);
}

TEST(MasterEqStereo, EachBandLiftsItsOwnRange)
{
    struct Case {
        void (MasterEq::Stereo::*set)(float);
        double hz;
        double otherHz;
    };
    // Shelves measured well inside their shelf, the peak at its centre; each also measured
    // where it should do nothing.
    const Case cases[] = {
        {&MasterEq::Stereo::GainLow, 40.0, 8000.0},
        {&MasterEq::Stereo::GainMid, 800.0, 40.0},
        {&MasterEq::Stereo::GainHi, 15000.0, 100.0},
    };
    for (const Case& k : cases) {
        auto eq = RunningEq();
        ((*eq).*k.set)(6.0f);
        EXPECT_NEAR(GainDbAt(*eq, k.hz), 6.0, 0.3) << k.hz;
        EXPECT_NEAR(GainDbAt(*eq, k.otherHz), 0.0, 0.3) << k.hz;
    }
}

TEST(MasterEqStereo, MovingAGainKeepsTheFilterStateAndZeroClearsIt)
{
    auto eq = RunningEq();
    eq->GainLow(3.0f);
    const auto sine = TestSupport::Sine(200.0, 0.5, 8192);
    std::vector<float> left = sine, right = sine;
    for (float& v : right)
        v = -v;
    const int change = 4096;
    std::vector<float> l1(left.begin(), left.begin() + change), r1(right.begin(), right.begin() + change);
    std::vector<float> l2(left.begin() + change, left.end()), r2(right.begin() + change, right.end());
    TestSupport::ProcessStereoInPlace(*eq, l1, r1);
    eq->GainLow(4.0f);
    TestSupport::ProcessStereoInPlace(*eq, l2, r2);
    // A 200 Hz sine of 0.5 (about 0.6 after the shelf) moves at most ~0.018 per sample;
    // a cleared state would restart each channel from 0 with a step of tenths.
    for (auto [before, after] : {std::pair{&l1, &l2}, std::pair{&r1, &r2}}) {
        const double steady = LargestStep(*before, 2048, static_cast<size_t>(change));
        std::vector<float> joined(*before);
        joined.insert(joined.end(), after->begin(), after->end());
        EXPECT_LT(LargestStep(joined, change - 8, change + 64), 1.5 * steady);
    }
    // Back to 0 dB and up again: both channels start from rest, like a new EQ.
    eq->GainLow(0.0f);
    eq->GainLow(4.0f);
    auto fresh = RunningEq();
    fresh->GainLow(4.0f);
    const auto a = RenderStereo(*eq, {left, right});
    const auto b = RenderStereo(*fresh, {left, right});
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(MasterEqStereo, ProcessesInPlaceWithoutAllocating)
{
    auto eq = RunningEq();
    auto reference = RunningEq();
    for (auto* e : {eq.get(), reference.get()}) {
        e->GainLow(4.0f);
        e->GainMid(-3.0f);
        e->GainHi(2.0f);
    }
    auto left = TestSupport::WhiteNoise(0.5, 2048, 4), right = TestSupport::WhiteNoise(0.5, 2048, 5);
    const auto expected = RenderStereo(*reference, {left, right});
    TestSupport::AllocationCounter count;
    TestSupport::ProcessStereoInPlace(*eq, left, right);
    EXPECT_EQ(count.Allocations(), 0u);
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
}
