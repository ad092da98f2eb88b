/*
 * Tests an amp model whose volume also sets how strongly its bright switch lifts the treble. The
 * lift is measured twice, on the bright section alone for its exact curve and through the complete
 * amp for the effect of the switch. The amp gives no sound until Volume has been called, so the
 * tests that listen to its output set it first.
 */
#include "Dorvek/FX/TWMO/DravelOstrelReverb/TWMO_DravelOstrelReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
using Amp = RunningModel<DravelOstrelReverb::Module>;

// Measures the bright section by itself, in place, so the gain of the other stages does not enter
// the result. The section follows the amp's current Volume, which has to be set before the call.
double BrightDb(Amp& amp, double hz)
{
    return GainDbAt([&](float* io, int n) { amp->Inspect().BrightSection().Process(io, io, n); }, hz);
}
} // namespace

TEST(DravelOstrelReverb, SilentUntilTheVolumeIsSet)
{
    Amp amp;
    EXPECT_EQ(Peak(amp.Render(Sine(220.0, 0.5, 8820))), 0.0);
    amp->Volume(0.5f);
    EXPECT_GT(Peak(amp.Render(Sine(220.0, 0.5, 8820))), 0.01);
}

TEST(DravelOstrelReverb, BrightLiftIsFortyDecibelsAtVolumeZeroAndNineAtFull)
{
    Amp amp;
    amp->Bright(true);
    // The shelf's slope is gentle, so the full lift shows only towards 22 kHz; at its
    // 6500 Hz corner it is half-way in decibels.
    amp->Volume(0.0f);
    EXPECT_NEAR(BrightDb(amp, 6500.0), 20.0, 0.3);
    EXPECT_NEAR(BrightDb(amp, 21900.0), 40.0, 2.0);
    EXPECT_NEAR(BrightDb(amp, 50.0), 0.0, 0.1);
    amp->Volume(1.0f);
    EXPECT_NEAR(BrightDb(amp, 6500.0), 4.5, 0.2);
    EXPECT_NEAR(BrightDb(amp, 21900.0), 9.0, 0.5);
}

TEST(DravelOstrelReverb, BrightOffSkipsTheSection)
{
    Amp off, onAtFull;
    off->Volume(1.0f);
    onAtFull->Volume(1.0f);
    onAtFull->Bright(true);
    const double lift = GainDbAt(onAtFull.Processor(), 12000.0, 1e-4) - GainDbAt(off.Processor(), 12000.0, 1e-4);
    EXPECT_GT(lift, 5.0);
    // Switching off the amp that had the lift must bring it back level with the one that never had
    // it, so no trace of the section may remain.
    onAtFull->Bright(false);
    EXPECT_NEAR(GainDbAt(onAtFull.Processor(), 12000.0, 1e-4) - GainDbAt(off.Processor(), 12000.0, 1e-4), 0.0, 1e-3);
}

TEST(DravelOstrelReverb, StackStaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<DravelOstrelReverb::Module>({[](auto& m, float x) {
                                                                   // The volume is raised along with the bass because a
                                                                   // silent amp would show a quiet tail whatever its
                                                                   // tone stack did.
                                                                   m.Volume(0.5f);
                                                                   m.Bass(x);
                                                               },
                                                               [](auto& m, float x) { m.Mid(x); },
                                                               [](auto& m, float x) { m.Treble(x); }});
}
