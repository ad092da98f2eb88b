// Knob values from a damaged preset must not push a modulated delay past its line.

#include "Dorvek/FX/TWMO/Chorus/Chorus.h"
#include "Dorvek/FX/TWMO/Flanger/Flanger.h"
#include "Dorvek/FX/TWMO/MXRStereoChorus/MXRStereoChorus.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(DelayArguments, DepthsBeyondTheKnobAreHeldToTheFullSweep)
{
    // A depth of 5 taken literally would sweep 40 ms above the 12 ms base. Held to 1 it ends at 12
    // + 8 = 20 ms, or 882 samples.
    RunningModel<Chorus::Module> chorus;
    chorus->Depth(5.0f);
    chorus->Level(1.0f);
    const auto chorusDelays = StompTesting::EchoDelays(chorus.Processor(), 400, 1000, 400, 950);
    EXPECT_NEAR(*std::max_element(chorusDelays.begin(), chorusDelays.end()), 0.020 * 44100.0, 1.0);

    RunningModel<Flanger::Module> flanger;
    flanger->Depth(5.0f);
    flanger->Level(1.0f);
    const auto flangerDelays = StompTesting::EchoDelays(flanger.Processor(), 3000, 100, 20, 95);
    // The full flanger sweep ends at 1.8 ms, which is 79.38 samples, so the tolerance is a tenth
    // of a sample here.
    EXPECT_NEAR(*std::max_element(flangerDelays.begin(), flangerDelays.end()), 0.0018 * 44100.0, 0.1);
}

TEST(DelayArguments, StereoChorusWidthAndRateBeyondTheKnobStayInsideTheLine)
{
    // One width lies below the knob's range and one above it, each combined with a negative rate.
    for (float width : {-1.0f, 4.0f}) {
        RunningModel<MXRStereoChorus::Module> rig;
        rig->Width(width);
        rig->Rate(-3.0f);
        rig->Intensity(1.0f);
        rig->Bass(0.0f);
        rig->Treble(0.0f);
        const auto delays = StompTesting::EchoDelays(rig.Processor(), 400, 700, 40, 680);
        // These are limits of 670.3 and about 109 samples, not targets: the sweep may stay well
        // inside them.
        EXPECT_LE(*std::max_element(delays.begin(), delays.end()), 0.0152 * 44100.0) << width;
        EXPECT_GE(*std::min_element(delays.begin(), delays.end()), 0.002475 * 44100.0 - 0.1) << width;
    }
}
