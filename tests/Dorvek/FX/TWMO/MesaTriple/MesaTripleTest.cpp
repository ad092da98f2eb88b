/*
 * Runs the amp at the ends of its knobs and checks its peak against the module's own output bound,
 * the law of its pre-gain and the dying away of its tail at the tone stack's corners.
 */
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<MesaTriple::Module>;

TEST(MesaTriple, FullGainAndVolumeStopAtTheOutputBound)
{
    Amp amp;
    amp->Gain(1.0f);
    amp->Volume(1.0f);
    const auto out = amp.Render(Sine(82.0, 2.0, 44100));
    EXPECT_NEAR(MesaTriple::Module::OutputBound(), 0.5188, 1e-4);
    EXPECT_LE(Peak(out), MesaTriple::Module::OutputBound());
}

TEST(MesaTriple, PreGainFollowsTheSquaredKnobFromTheStart)
{
    Amp amp;
    // Gain has not been called yet, so this reads the starting value: 0.25 is 0.5 squared, and 47
    // dB is a factor of about 223.9, which makes roughly 56.
    EXPECT_NEAR(amp->Inspect().PreGain(), 0.25f * std::pow(10.0f, 47.0f / 20.0f), 1e-3f);
    amp->Gain(0.0f);
    EXPECT_EQ(amp->Inspect().PreGain(), 0.0f);
}

TEST(MesaTriple, StackCornersStayStableAtEveryKnobEnd)
{
    // Bass 0 with mid (and treble) at 1 is where the stack's s³ term vanishes.
    ExpectQuietTailAtEveryKnobEnd<MesaTriple::Module>({[](auto& m, float x) { m.Bass(x); },
                                                       [](auto& m, float x) { m.Mid(x); },
                                                       [](auto& m, float x) { m.Treble(x); }});
}
