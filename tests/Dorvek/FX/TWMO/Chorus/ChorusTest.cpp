/*
 * Checks the chorus by its output: first with the wet path off, then by tracing where the echo
 * lands over about five seconds. The trace is compared with an expected rate, lowest delay and
 * swing computed from the rate knob. Each knob value gets a newly built module, so no sweep phase
 * carries over.
 */
#include "Dorvek/FX/TWMO/Chorus/Chorus.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(Chorus, LevelZeroGivesTheInputTimesTwoDecibels)
{
    RunningModel<Chorus::Module> rig;
    rig->Rate(0.7f);
    rig->Depth(1.0f);
    rig->Level(0.0f);
    const auto input = TestSupport::WhiteNoise(0.8, 4096, 3);
    const auto output = rig.Render(input);
    // The gain is read off one sample and must then fit all the others bit for bit, so neither a
    // ramp nor a trace of the wet signal can hide.
    const float trim = output[100] / input[100];
    EXPECT_NEAR(trim, 1.258925f, 1e-6f);
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(output[i], input[i] * trim) << i;
}

TEST(Chorus, DelayModulationFollowsTheRateKnob)
{
    constexpr int kSpacing = 1000; // one reading of the delay every 22.7 ms
    constexpr double kTraceRate = 44100.0 / kSpacing;
    struct Case {
        float knob;
        double rateHz;  // 0.1 + 8.6·knob²
        double sweepMs; // depth 8 ms, divided by the rate above 1 Hz
    };
    // Knob 0.2 gives 0.1 + 8.6·0.04 = 0.444 Hz, below 1 Hz, so the depth stays 8 ms; 0.8 gives
    // 5.604 Hz and only 1.43 ms.
    for (const Case& c : {Case{0.2f, 0.444, 8.0}, Case{0.5f, 2.25, 8.0 / 2.25}, Case{0.8f, 5.604, 8.0 / 5.604}}) {
        SCOPED_TRACE(c.knob);
        RunningModel<Chorus::Module> rig;
        rig->Depth(1.0f);
        rig->Level(1.0f);
        rig->Rate(c.knob);
        const auto delays = StompTesting::EchoDelays(rig.Processor(), 220, kSpacing, 400, 950);
        const double lowest = *std::min_element(delays.begin(), delays.end());
        EXPECT_NEAR(lowest, 0.012 * 44100.0, 0.5); // the sweep starts from the 12 ms base

        const double mean = std::accumulate(delays.begin(), delays.end(), 0.0) / static_cast<double>(delays.size());
        double sumSquares = 0.0;
        for (double d : delays)
            sumSquares += (d - mean) * (d - mean);
        EXPECT_NEAR(StompTesting::ModulationRateHz(delays, kTraceRate, 0.2, 15.0), c.rateHz, 0.01 * c.rateHz);
        // A triangle's peak-to-peak swing is 2·√3 times its RMS.
        const double swingMs = 2.0 * std::sqrt(3.0 * sumSquares / static_cast<double>(delays.size())) / 44.1;
        EXPECT_NEAR(swingMs, c.sweepMs, 0.04 * c.sweepMs);
    }
}
