#include "Dorvek/FX/TWX/UniVibe/UniVibe.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Vorn::Dorvek::FX::TWX;
using TestSupport::RunningModel;

namespace {

constexpr double kToneHz = 1000.0;
constexpr int kFrame = 441; // ten periods of the tone: one phase reading per 10 ms
constexpr double kTraceRate = 44100.0 / kFrame;

// The phase of a steady 1 kHz tone after the vibe (vibrato mode), one reading per 10 ms.
// The all-pass stages' phase shift grows with the photocell resistance, so it traces the
// lamp's LFO.
std::vector<double> PhaseTrace(float rate, float intensity, double seconds)
{
    RunningModel<UniVibe::Module> rig;
    rig->Rate(rate);
    rig->Intensity(intensity);
    const int frames = static_cast<int>(seconds * kTraceRate);
    const auto out = rig.Render(TestSupport::Sine(kToneHz, 0.5, frames * kFrame));
    std::vector<double> phases;
    double previous = 0.0, unwrap = 0.0;
    for (int f = 10; f < frames; ++f) { // skip the first 100 ms
        double re = 0.0, im = 0.0;
        for (int i = f * kFrame; i < (f + 1) * kFrame; ++i) {
            const double w = 2.0 * std::numbers::pi * kToneHz * i / 44100.0;
            re += out[static_cast<size_t>(i)] * std::cos(w);
            im += out[static_cast<size_t>(i)] * std::sin(w);
        }
        const double phase = std::atan2(im, re);
        if (!phases.empty()) {
            if (phase - previous > std::numbers::pi)
                unwrap -= 2.0 * std::numbers::pi;
            else if (phase - previous < -std::numbers::pi)
                unwrap += 2.0 * std::numbers::pi;
        }
        previous = phase;
        phases.push_back(phase + unwrap);
    }
    return phases;
}

} // namespace

TEST(UniVibe, VibratoFollowsTheRateKnobFromOneToEightHertz)
{
    for (float knob : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(knob);
        const auto phases = PhaseTrace(knob, 1.0f, 3.0);
        EXPECT_NEAR(StompTesting::ModulationRateHz(phases, kTraceRate, 0.5, 20.0), 1.0 + 7.0 * knob,
                    0.01 * (1.0 + 7.0 * knob));
        const auto [low, high] = std::minmax_element(phases.begin(), phases.end());
        EXPECT_GT(*high - *low, 0.5); // radians of phase swing: a clearly audible vibrato
    }
}

TEST(UniVibe, RatesFromOutsideTheKnobAreHeldToOneAndEightHertz)
{
    EXPECT_NEAR(StompTesting::ModulationRateHz(PhaseTrace(-3.0f, 1.0f, 3.0), kTraceRate, 0.5, 20.0), 1.0, 0.01);
    EXPECT_NEAR(StompTesting::ModulationRateHz(PhaseTrace(5.0f, 1.0f, 3.0), kTraceRate, 0.5, 20.0), 8.0, 0.08);
}

TEST(UniVibe, IntensityZeroHoldsTheLamp)
{
    const auto phases = PhaseTrace(0.5f, 0.0f, 1.0);
    const auto [low, high] = std::minmax_element(phases.begin(), phases.end());
    EXPECT_LT(*high - *low, 1e-3);
}
