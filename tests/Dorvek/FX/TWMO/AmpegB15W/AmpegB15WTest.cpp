/*
 * Plays steps, sines and noise through the amp and checks polarity, switch gains, tone sections
 * and output limits. Each test builds its own instances, sets knobs through the arrow operator,
 * then renders a buffer or passes the processor to a gain measurement. Switches are judged by the
 * difference between two instances, so the gain of the rest of the amp cancels out.
 */
#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
using Amp = RunningModel<AmpegB15W::Amp>;

// Measures one filter section apart from the rest of the amp. The section must accept the same
// buffer as input and output.
template <class Section>
double SectionDb(Section& f, double hz)
{
    return GainDbAt([&](float* io, int n) { f.Process(io, io, n); }, hz);
}

// The 0.0 start value makes the sum run in double. An empty span would divide by zero.
double Mean(std::span<const float> x)
{
    return std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
}
} // namespace

TEST(AmpegB15W, InvertsASmallPositiveStep)
{
    Amp amp;
    const auto out = amp.Render(Constant(4410, 0.05f));
    // Only the second half is averaged, which leaves out the onset of the step.
    EXPECT_LT(Mean(std::span<const float>(out).subspan(2205)), -1e-4);
    Amp quiet;
    EXPECT_EQ(Peak(quiet.Render(Constant(4410, 0.0f))), 0.0); // no offset at rest
}

TEST(AmpegB15W, UltraLoOffIsAPlainTenDecibelGain)
{
    Amp off, on;
    on->UltraLo(true);
    const double offAt500 = GainDbAt(off.Processor(), 500.0, 0.01);
    // The network dips to about +9.8 dB near 500 Hz and lifts to +23 dB at 40 Hz.
    EXPECT_NEAR(GainDbAt(on.Processor(), 500.0, 0.01) - offAt500, 9.8 - 10.0, 0.3);
    EXPECT_NEAR(GainDbAt(on.Processor(), 40.0, 0.01) - GainDbAt(off.Processor(), 40.0, 0.01), 23.2 - 10.0, 0.5);
}

TEST(AmpegB15W, PowerAmpSwitchDoublesTheSignalBeforeTheClamp)
{
    Amp off, on;
    on->PowerAmpW(true);
    // Doubling is 20·log10(2) = 6.02 dB.
    EXPECT_NEAR(GainDbAt(on.Processor(), 200.0, 0.01) - GainDbAt(off.Processor(), 200.0, 0.01), 6.02, 0.05);
}

TEST(AmpegB15W, BassAndTrebleAtTheirCentresAreFlat)
{
    Amp amp;
    // About 0.409: raised to the power 0.776 it gives 0.5, the centre of the bass range. Treble
    // reaches its centre at 0.5 directly.
    amp->Bass(std::pow(0.5f, 1.0f / 0.776f));
    amp->Treble(0.5f);
    for (double hz : {40.0, 1000.0, 8000.0}) {
        EXPECT_NEAR(SectionDb(amp->Inspect().BassSection(), hz), 0.0, 1e-3);
        EXPECT_NEAR(SectionDb(amp->Inspect().TrebleSection(), hz), 0.0, 1e-3);
    }
    amp->Bass(1.0f);
    EXPECT_NEAR(SectionDb(amp->Inspect().BassSection(), 20.0), 18.0, 1.0);
    amp->Bass(0.0f);
    EXPECT_NEAR(SectionDb(amp->Inspect().BassSection(), 20.0), -8.0, 0.5);
}

TEST(AmpegB15W, OutputStaysWithinItsBound)
{
    Amp amp;
    amp->Gain(1.0f);
    amp->Master(1.0f);
    amp->PowerAmpW(true);
    amp->UltraLo(true);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), AmpegB15W::Amp::OutputBound() + 1e-6);
    // Together with the line above, this shows that the bound is actually reached and not merely a
    // loose ceiling.
    EXPECT_NEAR(Peak(out), AmpegB15W::Amp::OutputBound(), 1e-6);
}

// The lopsided waveshaper driven hard by a loud low note leaves no offset behind it, and
// the clamped note stays below full scale.
TEST(AmpegB15W, LoudLowNoteLeavesNoOffset)
{
    Amp amp;
    amp->PowerAmpW(true);
    amp->Master(0.92f);
    const auto out = amp.Render(Sine(100.0, 1.0, 44100));
    // At 44100 samples a second the remaining 22050 hold 50 whole periods of 100 Hz, so the sine
    // itself adds nothing to the mean.
    const std::span<const float> settled = std::span<const float>(out).subspan(22050);
    EXPECT_LT(std::fabs(Mean(settled)), 1e-4);
    EXPECT_LT(Peak(out), 0.8);
    EXPECT_GT(Rms(settled), 0.2);
}
