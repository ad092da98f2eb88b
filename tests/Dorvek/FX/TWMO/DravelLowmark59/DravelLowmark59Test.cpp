/*
 * Compares the tone balance of an amp at low and high volume, then checks that its output settles
 * with the tone and volume knobs at their ends.
 */
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<DravelLowmark59::Module>;

TEST(DravelLowmark59, LowVolumeKeepsTheTrebleThroughTheBrightCap)
{
    Amp low, high;
    low->Volume(0.1f);
    high->Volume(0.9f);
    // Taking the 200 Hz gain from the 8 kHz gain of the same amp cancels the level difference
    // between Volume 0.1 and 0.9, so what remains is the change in treble balance.
    const double lowTilt = GainDbAt(low.Processor(), 8000.0, 1e-4) - GainDbAt(low.Processor(), 200.0, 1e-4);
    const double highTilt = GainDbAt(high.Processor(), 8000.0, 1e-4) - GainDbAt(high.Processor(), 200.0, 1e-4);
    EXPECT_GT(lowTilt - highTilt, 6.0);
}

TEST(DravelLowmark59, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<DravelLowmark59::Module>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Volume(x); }});
}
