/*
 * Renders the oscillators at rates low enough to list each output by hand, then the sine at audio
 * rate against its peak, RMS and cycle starts. The phase-driven oscillators output phase 1 before
 * restarting at 0, so their cycle is one sample longer than sample rate over rate. The
 * table-stepping LFO differs: its period is a whole number of calls and the end of the table is
 * not reached.
 */
#include "Dorvek/TK/TK_LFO.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace Vorn::Dorvek::TK;

namespace {

template <class Lfo>
std::vector<float> Render(Lfo& lfo, int n)
{
    std::vector<float> out(static_cast<size_t>(n));
    lfo.Process(out.data(), n);
    return out;
}

} // namespace

TEST(TKLfo, TriangleCycleOutputsEveryPhaseUpToOneThenRestartsAtZero)
{
    LfoTriangle tri;
    tri.SetSampleRate(4.0f);
    tri.Rate(1.0f);
    // The phase steps by 0.25: 0, 0.25, 0.5, 0.75, 1, then 0 again, so a cycle is five samples and
    // eleven samples show two restarts.
    EXPECT_EQ(Render(tri, 11), (std::vector<float>{-1, 0, 1, 0, -1, -1, 0, 1, 0, -1, -1}));
    tri.Reset();
    EXPECT_EQ(tri.Phase(), 0.0f);
}

TEST(TKLfo, SawAndSquareFollowThePhase)
{
    LfoSaw saw;
    saw.SetSampleRate(4.0f);
    saw.Rate(1.0f);
    EXPECT_EQ(Render(saw, 6), (std::vector<float>{-1, -0.5f, 0, 0.5f, 1, -1}));

    LfoSquare square;
    square.SetSampleRate(4.0f);
    square.Rate(1.0f);
    // Phase exactly 0.5 is still the low half.
    EXPECT_EQ(Render(square, 6), (std::vector<float>{-1, -1, -1, 1, 1, -1}));
    // The smallest float above 0.5 must already give the high half, which pins the comparison to
    // exactly 0.5.
    square.Phase(std::nextafter(0.5f, 1.0f));
    EXPECT_EQ(Render(square, 1)[0], 1.0f);
}

TEST(TKLfo, SineRunsAtItsRateWithUnitAmplitude)
{
    LfoSine sine;
    sine.Initialize(201);
    sine.SetSampleRate(44100.0f);
    sine.Rate(5.0f);
    // The restart at exactly 0 makes a cycle one sample longer than fs/rate.
    const int cycle = 44100 / 5 + 1;
    auto out = Render(sine, 4 * cycle);
    EXPECT_NEAR(TestSupport::Peak(out), 1.0, 1e-4);
    EXPECT_NEAR(out[static_cast<size_t>(cycle / 4)], 1.0f, 1e-3f);
    // One sample off would read about 7e-4, far over the tolerance, so this also shows that
    // rounding in the phase does not shift later cycles.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(out[static_cast<size_t>(k * cycle)], 0.0f, 1e-6f) << k;
    EXPECT_NEAR(TestSupport::Rms(out), std::sqrt(0.5), 1e-3);
    EXPECT_TRUE(TestSupport::AllFinite(out));
}

TEST(TKLfo, WithoutSampleRateOrTableTheOscillatorsStayFinite)
{
    LfoTriangle tri;
    tri.Rate(0.0f);
    tri.Rate(3.0f);
    EXPECT_TRUE(TestSupport::AllFinite(Render(tri, 16)));
    LfoSaw saw;
    saw.Rate(0.0f);
    EXPECT_TRUE(TestSupport::AllFinite(Render(saw, 16)));
    // Initialize is left out on purpose: without a table the sine must output zeros.
    LfoSine sine;
    sine.SetSampleRate(44100.0f);
    sine.Rate(2.0f);
    EXPECT_EQ(Render(sine, 8), std::vector<float>(8, 0.0f));
}

TEST(TKLfo, ProcessDoesNotAllocate)
{
    LfoSine sine;
    sine.Initialize(101);
    sine.SetSampleRate(44100.0f);
    sine.Rate(1.0f);
    LfoTriangle tri;
    tri.SetSampleRate(44100.0f);
    tri.Rate(1.0f);
    std::vector<float> out(128);
    // Counting starts after the set-up and the output buffer, which may allocate; just the two
    // Process calls are measured.
    TestSupport::AllocationCounter count;
    sine.Process(out.data(), 128);
    tri.Process(out.data(), 128);
    EXPECT_EQ(count.Allocations(), 0u);
}

TEST(TKLfoLinearInterp, StepsThroughItsTableOncePerCall)
{
    // A ramp table over one period: the output is the phase itself.
    const float ramp[] = {0.0f, 1.0f};
    LFOLinearInterp lfo;
    lfo.Initialize(ramp, 2, 0.0f, 1.0f, 0.0f, 0.0f);
    lfo.Length(100);
    for (int i = 0; i < 250; ++i)
        ASSERT_FLOAT_EQ(lfo.Process(), static_cast<float>(i % 100) / 100.0f) << i;

    lfo.Reset();
    lfo.HalfPeriodOffset(true);
    // Half of 100 calls is 50, so the output starts at 50/100 and goes on to 51/100.
    EXPECT_FLOAT_EQ(lfo.Process(), 0.5f);
    EXPECT_FLOAT_EQ(lfo.Process(), 0.51f);

    // A shorter period keeps the position inside it; a period of 0 is taken as 1.
    lfo.Length(7);
    lfo.HalfPeriodOffset(false);
    // Twenty calls run through nearly three periods of 7; reaching the end of the ramp would
    // output 1.
    for (int i = 0; i < 20; ++i)
        ASSERT_LT(lfo.Process(), 1.0f);
    lfo.Length(0);
    EXPECT_EQ(lfo.GetLength(), 1);
    EXPECT_EQ(lfo.Process(), 0.0f);
}
