#include "Dorvek/FX/TWMO/Flanger/Flanger.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;
using Vorn::Dorvek::TK::BPM;

namespace {

constexpr int kSpacing = 100; // one reading of the delay every 2.3 ms
constexpr double kTraceRate = 44100.0 / kSpacing;

// The frequency at which the flanger's delay is swept, read off its echoes.
double SweepRateHz(RunningModel<Flanger::Module>& rig, double seconds, double minHz, double maxHz)
{
    const auto delays =
        StompTesting::EchoDelays(rig.Processor(), static_cast<int>(seconds * kTraceRate), kSpacing, 20, 90);
    return StompTesting::ModulationRateHz(delays, kTraceRate, minHz, maxHz);
}

} // namespace

TEST(Flanger, SweepsBetween1_35And1_8MillisecondsAtTheKnobRate)
{
    RunningModel<Flanger::Module> rig;
    rig->Depth(1.0f);
    rig->Level(1.0f);
    rig->Rate(0.3f); // 0.1 + 8.6·0.09 = 0.874 Hz
    const auto delays = StompTesting::EchoDelays(rig.Processor(), 3000, kSpacing, 20, 90);
    EXPECT_NEAR(*std::min_element(delays.begin(), delays.end()), 0.00135 * 44100.0, 0.1);
    EXPECT_NEAR(*std::max_element(delays.begin(), delays.end()), 0.0018 * 44100.0, 0.1);
    EXPECT_NEAR(SweepRateHz(rig, 6.0, 0.3, 5.0), 0.874, 0.02);
}

TEST(Flanger, SyncFollowsTheTempoNeverBelowATenthOfAHertzAndNoTempoKeepsTheRate)
{
    RunningModel<Flanger::Module> rig;
    rig->Depth(1.0f);
    rig->Level(1.0f);
    rig->Rate(0.3f);
    rig->BPMSync(true);
    rig->Rate(120.0f, BPM::kQuarter, BPM::kStraight);
    EXPECT_NEAR(SweepRateHz(rig, 4.0, 0.5, 10.0), 2.0, 0.03);

    rig->Rate(0.0f, BPM::kEighth, BPM::kStraight); // no tempo: the rate stays
    EXPECT_NEAR(SweepRateHz(rig, 4.0, 0.5, 10.0), 2.0, 0.03);

    rig->Rate(2.0f, BPM::kWhole, BPM::kStraight); // one period per 120 s: held at 0.1 Hz
    EXPECT_NEAR(SweepRateHz(rig, 30.0, 0.03, 1.0), 0.1, 0.002);

    rig->BPMSync(false); // back to the knob's 0.1 + 8.6·0.09 = 0.874 Hz
    EXPECT_NEAR(SweepRateHz(rig, 6.0, 0.3, 5.0), 0.874, 0.02);
}
