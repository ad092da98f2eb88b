/*
 * Checks an amp's output bound, the laws behind its gain and presence knobs, the presence lift and
 * the stability of its tone stack. Stored values are read through Inspect, while the lift is
 * measured as the difference between two amps that differ only in presence.
 */
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<MarshallJCM800::Module>;

TEST(MarshallJCM800, FullGainAndVolumeStopAtTheOutputBound)
{
    Amp amp;
    amp->Gain(1.0f);
    amp->Volume(1.0f);
    amp->Presence(1.0f);
    const auto out = amp.Render(Sine(196.0, 2.0, 44100));
    EXPECT_NEAR(MarshallJCM800::Module::OutputBound(), 0.5070, 1e-4);
    EXPECT_LE(Peak(out), MarshallJCM800::Module::OutputBound());
}

TEST(MarshallJCM800, GainSetsThePreGainAndPresenceStoresItsSquare)
{
    Amp amp;
    EXPECT_NEAR(amp->Inspect().PreGain(), 0.05f + 66.0f * 0.25f, 1e-5f); // from the default half-gain 0.5
    amp->Gain(0.5f);
    // The knob is halved, squared and scaled: 0.5 becomes 0.25, then 0.0625, and 0.05 + 66 ×
    // 0.0625 = 4.175. The default above gives 16.55 in the same way.
    EXPECT_NEAR(amp->Inspect().PreGain(), 0.05f + 66.0f * 0.0625f, 1e-5f);
    amp->Presence(0.5f);
    EXPECT_FLOAT_EQ(amp->Inspect().PresenceValue(), 0.25f);
}

TEST(MarshallJCM800, PresenceLiftsAroundTwentyEightHundredHertz)
{
    Amp flat, lifted;
    // With the pre-gain law above, gain 0 still leaves 0.05, so there is a signal to measure.
    flat->Gain(0.0f);
    lifted->Gain(0.0f);
    flat->Presence(0.0f);
    lifted->Presence(1.0f);
    EXPECT_NEAR(GainDbAt(lifted.Processor(), 2800.0, 0.002) - GainDbAt(flat.Processor(), 2800.0, 0.002), 10.0, 0.5);
}

TEST(MarshallJCM800, StackCornersStayStableAtEveryKnobEnd)
{
    // Bass 0 with mid (and treble) at 1 is where the stack's s³ term vanishes.
    ExpectQuietTailAtEveryKnobEnd<MarshallJCM800::Module>({[](auto& m, float x) { m.Bass(x); },
                                                           [](auto& m, float x) { m.Mid(x); },
                                                           [](auto& m, float x) { m.Treble(x); }});
}
