/*
 * Measures the amp's tone cut by itself and the treble control through the whole amp. The tone
 * tests set the knob on a running amp, then reach through Inspect to read the stored value or
 * drive the cut section alone. The treble test compares two complete amps.
 */
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
using Amp = RunningModel<VoxAC30::Module>;

double ToneCutDb(Amp& amp, double hz)
{
    return GainDbAt([&](float* io, int n) { amp->Inspect().ToneCutSection().Process(io, io, n); }, hz);
}
} // namespace

TEST(VoxAC30, ToneAtOneIsFlatAndAtZeroCutsTwentyFourDecibelsUp_high)
{
    Amp amp;
    amp->Tone(1.0f);
    // The stored value is (1 - tone) squared, so the knob works backwards: 1 stores 0, which means
    // no cut, and 0 stores 1, the full cut.
    EXPECT_FLOAT_EQ(amp->Inspect().ToneValue(), 0.0f);
    for (double hz : {100.0, 1000.0, 10000.0})
        EXPECT_NEAR(ToneCutDb(amp, hz), 0.0, 1e-3) << hz << " Hz";
    amp->Tone(0.0f);
    EXPECT_NEAR(ToneCutDb(amp, 15000.0), -24.0, 0.5);
    EXPECT_NEAR(ToneCutDb(amp, 50.0), 0.0, 0.2);
}

TEST(VoxAC30, ToneCompareUsesTheStoredSquare)
{
    Amp amp;
    amp->Tone(0.3f);
    EXPECT_FLOAT_EQ(amp->Inspect().ToneValue(), 0.49f);
    // Setting the same position again must leave (1 - 0.3)² = 0.49 in place.
    amp->Tone(0.3f);
    EXPECT_FLOAT_EQ(amp->Inspect().ToneValue(), 0.49f);
}

TEST(VoxAC30, TrebleLiftsTheTopAgainstTheBass)
{
    Amp dark, bright;
    dark->Treble(0.0f);
    bright->Treble(1.0f);
    // Each bracket is treble minus bass within one amp, so a gain difference common to both
    // frequencies cancels out.
    const double lift = (GainDbAt(bright.Processor(), 5000.0, 0.001) - GainDbAt(bright.Processor(), 100.0, 0.001)) -
                        (GainDbAt(dark.Processor(), 5000.0, 0.001) - GainDbAt(dark.Processor(), 100.0, 0.001));
    EXPECT_GT(lift, 10.0);
}
