/*
 * Measures a chorus by sending spaced clicks through it and reading how late each echo arrives,
 * which gives a trace of the modulated delay over time. The tests then check the trace's lowest
 * and highest delay and its modulation rate.
 */
#include "Dorvek/FX/TWMO/MXRStereoChorus/MXRStereoChorus.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {
constexpr int kSpacing = 700; // beyond the 15.2 ms line
// One delay reading per click gives 44100 / 700 = 63 readings a second, so 3 s yields 189 of them.
constexpr double kTraceRate = 44100.0 / kSpacing;

std::vector<double> Delays(float width, float rate, double seconds)
{
    RunningModel<MXRStereoChorus::Module> rig;
    rig->Intensity(1.0f);
    rig->Bass(0.0f); // flat wet path: the echo stays a sharp click
    rig->Treble(0.0f);
    rig->Width(width);
    rig->Rate(rate);
    return StompTesting::EchoDelays(rig.Processor(), static_cast<int>(seconds * kTraceRate), kSpacing, 40, 680);
}
} // namespace

TEST(MXRStereoChorus, WidthZeroHoldsAConstantDelayOf2_475Milliseconds)
{
    // The rate is well above zero, so a steady delay here comes from the width alone.
    const auto delays = Delays(0.0f, 0.8f, 3.0);
    const auto [low, high] = std::minmax_element(delays.begin(), delays.end());
    EXPECT_NEAR(*low, 0.002475 * 44100.0, 0.05);
    EXPECT_LT(*high - *low, 0.01);
}

TEST(MXRStereoChorus, WidthAndRateSetTheSweep)
{
    // Rate 0.5: LFO at 0.1 + 9.9/64 Hz; width 1: 5.5 ms to 12.375 ms.
    const auto delays = Delays(1.0f, 0.5f, 9.0);
    const auto [low, high] = std::minmax_element(delays.begin(), delays.end());
    EXPECT_NEAR(*low / 44.1, 5.5, 0.05);
    EXPECT_NEAR(*high / 44.1, 12.375, 0.05);
    EXPECT_NEAR(StompTesting::ModulationRateHz(delays, kTraceRate, 0.05, 2.0), 0.1 + 9.9 / 64.0, 0.005);
}
