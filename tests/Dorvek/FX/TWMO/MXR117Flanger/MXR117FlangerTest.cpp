/*
 * Checks a flanger whose delay follows a control voltage: the voltage law, the echo heard in the
 * output, the sweep, the limiter table and block handling. Knobs are set on a running model, and
 * the tests then either render a signal or read the last delay, in samples, through Inspect. The
 * delay depends on a smoothed voltage, so tests of a fixed delay set the knobs first and then call
 * SetSampleRate or Reset before rendering.
 */
#include "Dorvek/FX/TWMO/MXR117Flanger/TWMO_MXR117Flanger_Module.h"

#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Model = RunningModel<MXR117Flanger::Module>;

namespace {
// Index of the strongest output sample in [from, to).
long PeakIndex(const std::vector<float>& y, long from, long to)
{
    // On equal magnitudes the earliest index wins, because only a strictly larger sample replaces
    // it. The range must lie inside y, as from is read even when the range is empty.
    long best = from;
    for (long i = from; i < to; ++i)
        if (std::fabs(y[static_cast<std::size_t>(i)]) > std::fabs(y[static_cast<std::size_t>(best)]))
            best = i;
    return best;
}
} // namespace

TEST(MXR117Flanger, ChipDelayRunsFromSeventeenToSevenTenthsOfAMillisecond)
{
    EXPECT_NEAR(MXR117Flanger::Module::ChipDelaySeconds(2.2) * 1000.0, 17.0, 0.05);
    EXPECT_NEAR(MXR117Flanger::Module::ChipDelaySeconds(11.38) * 1000.0, 0.69, 0.01);

    // At depth 0 the manual knob alone sets the voltage: 2.2 V at 0, 11.38 V at 1.
    for (float manual : {0.0f, 1.0f}) {
        Model f;
        f->Depth(0.0f);
        f->Manual(manual);
        f->SetSampleRate(44100.0f); // the voltage smoother starts settled on the new voltage
        f.Render(Constant(128, 0.0f));
        // At 44100 Hz a millisecond is 44.1 samples, so the division turns the delay in samples
        // into milliseconds.
        EXPECT_NEAR(f->Inspect().LastDelaySamples() / 44.1, manual == 0.0f ? 17.0 : 0.69, manual == 0.0f ? 0.05 : 0.01);
    }
}

TEST(MXR117Flanger, AtSeventeenMillisecondsAClickRepeatsOnceWithoutRegen)
{
    Model f;
    f->Depth(0.0f);
    f->Manual(0.0f);
    f->Regen(0.0f);
    f->Reset();
    const auto out = f.Render(Impulse(4000));
    // 17 ms is 749.7 samples. The search starts at 300 to stay clear of the direct click at the
    // beginning of the output.
    EXPECT_NEAR(static_cast<double>(PeakIndex(out, 300, 1200)), 17.0 * 44.1, 4.0);
    // No regeneration: nothing comes round a second time.
    const double repeat = Peak(std::span<const float>(out).subspan(300, 900));
    // A second trip through the delay would land near 2 × 749.7 = 1499 samples, inside this window
    // of 1350 to 1649.
    const double second = Peak(std::span<const float>(out).subspan(1350, 300));
    EXPECT_LT(second, repeat * 1e-3);

    Model regen;
    regen->Depth(0.0f);
    regen->Manual(0.0f);
    regen->Regen(1.0f);
    regen->Reset();
    const auto out2 = regen.Render(Impulse(4000));
    // The reference is the first echo of the model without regeneration, so the limit does not
    // move with the regen setting under test.
    EXPECT_GT(Peak(std::span<const float>(out2).subspan(1350, 300)), repeat * 0.02);
}

TEST(MXR117Flanger, FullDepthSweepsTheWholeRange)
{
    Model f;
    f->Depth(1.0f);
    f->Rate(2.0f);
    f->Reset();
    double lo = 1e9, hi = 0.0;
    std::vector<float> block(128, 0.0f);
    // 344 × 2 = 688 blocks make about 2 s, or some four sweeps at 2 Hz, with the delay read once
    // after each block.
    for (int i = 0; i < 44100 / 128 * 2; ++i) {
        f.Process(block.data(), 128);
        lo = std::min(lo, static_cast<double>(f->Inspect().LastDelaySamples()));
        hi = std::max(hi, static_cast<double>(f->Inspect().LastDelaySamples()));
    }
    // The voltage smoother at 0.736 Hz narrows a 2 Hz sweep, so the ends are not reached.
    EXPECT_GT(lo / 44.1, 0.69);
    EXPECT_LT(hi / 44.1, 17.0);
    EXPECT_GT(hi / lo, 2.0);
}

TEST(MXR117Flanger, LimiterTablePassesItsAnchorsAndLoudInputStaysBounded)
{
    const auto& table = MXR117Flanger::Limiter::gcClip1Table();
    EXPECT_FLOAT_EQ(table[0], 0.0f);
    EXPECT_NEAR(table[1], 0.0065934f, 1e-6f);
    EXPECT_NEAR(table[50], 0.268757f, 1e-6f);
    EXPECT_NEAR(table[100], 0.391363f, 1e-6f);
    EXPECT_NEAR(table[150], 0.484603f, 1e-6f);
    EXPECT_NEAR(table[200], 0.569507f, 1e-6f);
    for (std::size_t i = 1; i < table.size(); ++i)
        ASSERT_GT(table[i], table[i - 1]) << i;

    Model f;
    f->Regen(1.0f);
    auto signal = Sine(220.0, 20.0, 128 * 344);
    {
        // The counter lives in its own scope, after the signal is built, so it sees nothing but
        // the processing calls.
        AllocationCounter counter;
        for (std::size_t i = 0; i + 128 <= signal.size(); i += 128)
            f.Process(signal.data() + i, 128);
        EXPECT_EQ(counter.Allocations(), 0u);
    }
    EXPECT_TRUE(AllFinite(signal));
    // The dry path passes 20 V scaled by the output filters; the wet path is limited.
    EXPECT_LT(Peak(signal), 20.0 * 0.75 + 2.0) << Peak(signal);
}

TEST(MXR117Flanger, ABlockLongerThanTheScratchBuffersIsWorkedInPieces)
{
#if TONEWELL_MODEL_CHECKS
    GTEST_SKIP() << "a block beyond the limit is a broken promise, which the block checks stop at";
#endif
    Model whole(64), pieces(64);
    const auto in = WhiteNoise(0.5, 256, 41);
    auto a = in, b = in;
    // A single call with four times the block length the model was built for must give the same
    // samples, bit for bit, as four calls of 64, so state has to carry over between the pieces.
    whole.Process(a.data(), 256);
    for (int start = 0; start < 256; start += 64)
        pieces.Process(b.data() + start, 64);
    EXPECT_EQ(a, b);
}
