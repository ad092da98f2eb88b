/*
 * Checks parts of a two-channel amp one at a time, through Inspect, instead of the whole signal
 * path. Knob calls redesign the sections, and SectionDb then measures a section's gain at one
 * frequency. Measuring runs signal through the amp's own section, so it also changes that
 * section's state.
 */
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
using Amp = RunningModel<MarshallJCM2555::Module>;

template <class Section>
double SectionDb(Section& f, double hz)
{
    return GainDbAt([&](float* io, int n) { f.Process(io, io, n); }, hz);
}
} // namespace

TEST(MarshallJCM2555, CleanChannelAtModerateGainHasAFlatMinusThirtyDecibelLowPass)
{
    Amp amp;
    amp->Lead(false);
    // 0.8 is included on purpose: the section still acts as a plain gain there and turns into a
    // filter only above it.
    for (float g : {0.0f, 0.5f, 0.8f}) {
        amp->Gain(g);
        EXPECT_FALSE(amp->Inspect().GainLowPassFilters());
        for (double hz : {50.0, 1000.0, 10000.0, 20000.0})
            EXPECT_NEAR(SectionDb(amp->Inspect().GainLowPassSection(), hz), -30.0, 0.01)
                << "gain " << g << ", " << hz << " Hz";
    }
}

TEST(MarshallJCM2555, CleanChannelAboveEightTenthsTurnsTheGainLowPassIntoAFilterFromSilence)
{
    Amp amp;
    amp->Lead(false);
    amp->Gain(0.8f);
    // The tone leaves the section with non-zero state from its plain-gain use, which the switch
    // below has to clear.
    amp.Render(Sine(440.0, 0.5, 4410));
    amp->Gain(1.0f); // corner 5 kHz
    EXPECT_TRUE(amp->Inspect().GainLowPassFilters());
    // The first output sample after the switch holds nothing of the plain-gain state.
    float first[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // This must come before the SectionDb calls, which would fill the filter's state and spoil the
    // check for a first sample of zero.
    amp->Inspect().GainLowPassSection().Process(first, first, 4);
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_NEAR(SectionDb(amp->Inspect().GainLowPassSection(), 100.0), -30.0, 0.05);
    EXPECT_NEAR(SectionDb(amp->Inspect().GainLowPassSection(), 5000.0), -33.0, 0.5);
}

TEST(MarshallJCM2555, BassShelfRangeAndItsUpperLimit)
{
    Amp amp;
    amp->Bass(0.0f);
    EXPECT_NEAR(SectionDb(amp->Inspect().BassSection(), 20.0), -25.5, 1.0);
    amp->Bass(0.8f);
    const double at08 = SectionDb(amp->Inspect().BassSection(), 30.0);
    EXPECT_NEAR(at08, -1.5, 0.2);
    amp->Bass(1.0f);
    // Bass is capped when stored, so 1.0 reads back as 0.8 and gives the same shelf.
    EXPECT_FLOAT_EQ(amp->Inspect().BassValue(), 0.8f);
    EXPECT_NEAR(SectionDb(amp->Inspect().BassSection(), 30.0), at08, 1e-4);
}

TEST(MarshallJCM2555, MastersSetTheOutputGainPerChannel)
{
    Amp amp;
    amp->LeadMaster(1.0f);
    amp->Master(1.0f);
    EXPECT_NEAR(amp->Inspect().OutputGain(), std::pow(10.0f, 0.1f / 20.0f), 1e-6f);
    amp->LeadMaster(0.5f);
    // The master acts as its square: 0.5 gives 0.25, on top of a fixed 0.1 dB.
    EXPECT_NEAR(amp->Inspect().OutputGain(), 0.25f * std::pow(10.0f, 0.1f / 20.0f), 1e-6f);
    // Switching channel alone brings in the other master, set to 1 earlier, with its own 2 dB.
    amp->Lead(false);
    EXPECT_NEAR(amp->Inspect().OutputGain(), std::pow(10.0f, 2.0f / 20.0f), 1e-6f);
}
