/*
 * Drives an amp model with its gain, tone, volume and reverb knobs fully up to show that the
 * output bound it declares holds, and checks that its tone stack settles at the knob ends.
 */
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<DravelVantorel::Module>;

TEST(DravelVantorel, OutputNeverExceedsItsBound)
{
    Amp amp;
    amp->Gain1(1.0f);
    amp->Gain2(1.0f);
    amp->Volume(1.0f);
    amp->Treble(1.0f);
    amp->Bass(1.0f);
    amp->Mid(1.0f);
    amp->Reverb(1.0f);
    const auto out = amp.Render(Sine(110.0, 4.0, 44100));
    EXPECT_NEAR(DravelVantorel::Module::OutputBound(), 0.3350, 1e-4);
    // The two peak checks work as a pair: this one fails if the output passes the bound, the next
    // if the signal was too weak to put the bound to the test.
    EXPECT_LE(Peak(out), DravelVantorel::Module::OutputBound());
    EXPECT_NEAR(Peak(out), DravelVantorel::Module::OutputBound(), 1e-6); // the clamp is reached
}

TEST(DravelVantorel, StackStaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<DravelVantorel::Module>({[](auto& m, float x) { m.Bass(x); },
                                                           [](auto& m, float x) { m.Mid(x); },
                                                           [](auto& m, float x) { m.Treble(x); }});
}
