/*
 * Checks the three switchable tone sections of a bass amp by measuring their gain at chosen
 * frequencies and by reading back their selected settings. Each unit is initialized first and
 * given its sample rate next, and only then are its switches or knobs moved and its section run.
 * The switch tests also feed silence after a tone, so that anything left in the filter memory
 * shows up as output.
 */
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_MidEq.h"
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraHi.h"
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraLo.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWX::AmpegToneEq;
using namespace TestSupport;

namespace {
constexpr float kFs = 44100.0f;

// Takes the section by non-const reference because measuring runs audio through it in place, which
// advances its filter state.
template <class Section>
double SectionDb(Section& f, double hz)
{
    return GainDbAt([&](float* io, int n) { f.Process(io, io, n); }, hz);
}

// The bass amp's values.
void InitializeAsTheBassAmp(UltraLo& lo)
{
    // The 28 dB figure is converted to a linear factor before it is passed: 10^(28/20) is about
    // 25.1.
    lo.Initialize(221000.0f, 221000.0f, 100000.0f, 3300000.0f, 1000000.0f, 67653.797f, 4.7e-09f, 4.7e-10f,
                  std::pow(10.0f, 28.0f / 20.0f), 10.0f);
    lo.SetSampleRate(kFs);
}
} // namespace

TEST(AmpegToneEqUltraLo, LiftsTheLowsAndHighsAroundAMidDip)
{
    UltraLo lo;
    InitializeAsTheBassAmp(lo);
    EXPECT_NEAR(SectionDb(lo.Section(), 40.0), 23.2, 0.3);
    // The dip lies 13.4 dB under the reading at 40 Hz and 10.1 dB under the one at 5 kHz.
    EXPECT_NEAR(SectionDb(lo.Section(), 500.0), 9.8, 0.3);
    EXPECT_NEAR(SectionDb(lo.Section(), 5000.0), 19.9, 0.3);
    EXPECT_NEAR(ToDb(lo.BypassGain()), 10.0, 1e-4);
}

TEST(AmpegToneEqUltraLo, SwitchingOffClearsItsState)
{
    UltraLo lo;
    InitializeAsTheBassAmp(lo);
    lo.UltraLoActive(true);
    // The sine fills the filter memory. Without the clearing, its decaying tail would appear in
    // the four zero samples below, so the peak must be exactly zero rather than merely small.
    auto x = Sine(100.0, 0.5, 512);
    lo.Section().Process(x.data(), x.data(), 512);
    lo.UltraLoActive(false);
    EXPECT_FALSE(lo.Active());
    float silence[4] = {};
    lo.Section().Process(silence, silence, 4);
    EXPECT_EQ(Peak(silence), 0.0);
}

TEST(AmpegToneEqUltraHi, ShelfIsUnityAtTheBottomAndTenDecibelsAtTheTop)
{
    UltraHi hi;
    hi.Initialize();
    hi.SetSampleRate(kFs);
    EXPECT_NEAR(SectionDb(hi.Section(), 15000.0), 9.9, 0.2);
    // At its 3850 Hz centre the power gain is half-way between 1 and 10: 10·log10(5.5).
    EXPECT_NEAR(SectionDb(hi.Section(), 3850.0), 10.0 * std::log10(5.5), 0.05);
    EXPECT_NEAR(SectionDb(hi.Section(), 30.0), 0.0, 0.05);
    hi.UltraHiActive(true);
    auto x = Sine(5000.0, 0.5, 512);
    hi.Section().Process(x.data(), x.data(), 512);
    hi.UltraHiActive(false);
    hi.UltraHiActive(true);
    float silence[4] = {};
    hi.Section().Process(silence, silence, 4);
    EXPECT_EQ(Peak(silence), 0.0); // back on from a cleared state
}

TEST(AmpegToneEqMidEq, KnobAtHalfIsFlatAtEveryPosition)
{
    // Mid is not called here, so the flat response also depends on the knob position the unit
    // holds after Initialize.
    MidEq mid;
    mid.Initialize();
    mid.SetSampleRate(kFs);
    for (unsigned position = 0; position < MidEq::kPositions; ++position) {
        mid.MidEqVal(position);
        for (double hz : {60.0, 255.0, 920.0, 2900.0, 12000.0})
            EXPECT_NEAR(SectionDb(mid.Section(), hz), 0.0, 1e-3) << "position " << position << ", " << hz << " Hz";
    }
}

TEST(AmpegToneEqMidEq, PositionsPickTheCentreAndTheKnobTheGain)
{
    MidEq mid;
    mid.Initialize();
    mid.SetSampleRate(kFs);
    mid.Mid(1.0f);
    mid.MidEqVal(4); // highest centre: set 1
    // TableSet counts from zero and runs against the position: position 4 gives index 0, and
    // position 0 gives index 4.
    EXPECT_EQ(mid.TableSet(), 0u);
    EXPECT_NEAR(SectionDb(mid.Section(), 2790.0), 11.0, 0.05);
    mid.MidEqVal(0); // lowest centre: set 5
    EXPECT_EQ(mid.TableSet(), 4u);
    EXPECT_NEAR(SectionDb(mid.Section(), 250.0), 11.0, 0.05);
    mid.Mid(0.0f);
    // The knob's travel is not symmetrical in decibels: the same centre gets 11 dB of boost at one
    // end and 22 dB of cut at the other.
    EXPECT_NEAR(SectionDb(mid.Section(), 250.0), -22.0, 0.1);
    // Beyond the knob's range the tables hold their end rows.
    mid.Mid(1.5f);
    EXPECT_FLOAT_EQ(mid.CurrentPeak().dB, 11.0f);
    mid.Mid(-0.5f);
    EXPECT_FLOAT_EQ(mid.CurrentPeak().dB, -22.0f);
}

TEST(AmpegToneEqMidEq, PositionsPastTheTopActAsTheTop)
{
    MidEq mid;
    mid.Initialize();
    mid.SetSampleRate(kFs);
    mid.MidEqVal(7);
    EXPECT_EQ(mid.TableSet(), 0u);
    // The largest unsigned value is what -1 becomes when passed as a position. It must be limited
    // before any subtraction: an unlimited 4 - 7 would already wrap round to a huge index outside
    // the tables.
    mid.MidEqVal(0xFFFFFFFFu);
    EXPECT_EQ(mid.TableSet(), 0u);
}
