/*
 * Finds out which coefficient set the filter has picked by measuring its gain at the cut-off
 * computed for that set: only near the right cut-off does the gain match the known value.
 */
#include "Dorvek/FX/TWMO/NoiseFilter/NoiseFilter.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {
// A cookbook low-pass with Q 0.7 is down to Q (−3.1 dB) at its cut-off; the filter adds 2 dB.
constexpr double kGainAtCutoffDb = -3.098 + 2.0;

double CutoffHz(int set) { return 270.0 + 1600.0 * set / 63.0; }
} // namespace

TEST(NoiseFilter, AQuietBlockAtFullDepthClosesTo270Hz)
{
    RunningModel<NoiseFilter::Module> rig;
    rig->Depth(1.0f);
    const double quiet = 0.003; // −50 dB, below the −30 dB floor
    EXPECT_NEAR(rig.GainDbAt(CutoffHz(0), quiet), kGainAtCutoffDb, 0.05);
    EXPECT_LT(rig.GainDbAt(1000.0, quiet), -18.0);
}

TEST(NoiseFilter, LoudPlayingOpensItAndLessDepthKeepsItOpen)
{
    struct Case {
        float depth;
        double amplitude;
        int set; // int((0.46875·a + 0.53125·(1 − depth))·63)
    };
    // With a at 1, 0.46875 · 63 = 29.5 gives set 29; with a at 0, 0.53125 · 63 = 33.5 gives 33;
    // both together give 63.
    for (const Case& c : {Case{1.0f, 0.5, 29}, Case{0.0f, 0.003, 33}, Case{0.0f, 0.5, 63}}) {
        SCOPED_TRACE(c.set);
        RunningModel<NoiseFilter::Module> rig;
        rig->Depth(c.depth);
        EXPECT_NEAR(rig.GainDbAt(CutoffHz(c.set), c.amplitude), kGainAtCutoffDb, 0.05);
    }
}

TEST(NoiseFilter, ADepthBeyondTheKnobUsesTheEndSets)
{
    RunningModel<NoiseFilter::Module> rig;
    rig->Depth(-2.0f);
    // Depth −2 asks for 0.53125 · 3 · 63, about set 100, yet the cut-off expected is that of the
    // last set, 1870 Hz.
    EXPECT_NEAR(rig.GainDbAt(CutoffHz(63), 0.003), kGainAtCutoffDb, 0.05);
}
