/*
 * Sets knobs on a running amp model and checks two results: a fully open reverb must reach the
 * spring block as a wet gain of 1.9 / 16, about 0.119, and the output must die away with Bass,
 * Treble and Volume at their ends.
 */
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<Dravel65MorvaleReverb::Module>;

TEST(Dravel65MorvaleReverb, ReverbIsVoicedByTheHost)
{
    Amp amp;
    amp->Reverb(1.0f);
    EXPECT_FLOAT_EQ(amp->Inspect().SpringReverbBlock().WetGain(), 1.9f / 16.0f);
}

TEST(Dravel65MorvaleReverb, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<Dravel65MorvaleReverb::Module>({[](auto& m, float x) { m.Bass(x); },
                                                                  [](auto& m, float x) { m.Treble(x); },
                                                                  [](auto& m, float x) { m.Volume(x); }});
}
