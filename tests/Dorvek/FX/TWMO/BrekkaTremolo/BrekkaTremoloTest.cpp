/*
 * Measures a tremolo by sending a constant 1 through it, so that the output is the gain curve
 * itself. Speed is then read as the mean distance in samples between crossings of the curve's
 * middle level, and depth and shape from the values it takes. Most tests use full depth, where the
 * gain swings between 0 and 1 and the middle is 0.5. The same rig is rendered several times where
 * a change of setting must act on a running LFO.
 */
#include "Dorvek/FX/TWMO/BrekkaTremolo/BrekkaTremolo.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;
using Vorn::Dorvek::TK::BPM;

namespace {

// The tremolo's gain over time: a constant 1 through it at full depth (the high cut is
// unity at DC).
std::vector<float> GainTrace(RunningModel<BrekkaTremolo::Module>& rig, double seconds)
{
    return rig.Render(TestSupport::Constant(static_cast<int>(seconds * 44100), 1.0f));
}

// Returns the period in samples, leaving out the first 4410 samples (0.1 s) as settling time. The
// 0.5 level is the middle of the swing at full depth only, so callers set Depth to 1 first.
double ModulationPeriod(RunningModel<BrekkaTremolo::Module>& rig, double seconds)
{
    const auto gain = GainTrace(rig, seconds);
    return StompTesting::MeanCrossingPeriod(std::span<const float>(gain).subspan(4410), 0.5);
}

} // namespace

TEST(BrekkaTremolo, SpeedRequestsAreHeldBetweenHalfAHertzAnd13_2Hz)
{
    struct Case {
        float bpm;
        BPM::TimeDivision division;
        double expectedHz;
        // Render time, chosen to hold several periods even at the slowest speed: 7 s less the
        // skipped 0.1 s contains three full cycles at 0.5 Hz.
        double seconds;
    };
    // 20 Hz and 0.1 Hz requested through the tempo (a quarter note and a whole note);
    // 1.0 Hz is inside the range.
    for (const Case& c : {Case{1200.0f, BPM::kQuarter, 13.2, 2.0}, Case{24.0f, BPM::kWhole, 0.5, 7.0},
                          Case{60.0f, BPM::kQuarter, 1.0, 4.0}}) {
        SCOPED_TRACE(c.expectedHz);
        RunningModel<BrekkaTremolo::Module> rig;
        rig->Depth(1.0f);
        rig->BPMSync(true);
        rig->SpeedBPM(c.bpm, c.division, BPM::kStraight);
        // The period is a whole number of samples, rounded down: 44100 / 13.2 = 3340.9 gives 3340,
        // and 0.5 Hz gives 88200.
        EXPECT_EQ(ModulationPeriod(rig, c.seconds), std::floor(44100.0 / c.expectedHz));
    }
}

TEST(BrekkaTremolo, KnobSpeedAndSwitchingSyncOffReturnsToTheKnobAtOnce)
{
    RunningModel<BrekkaTremolo::Module> rig;
    rig->Depth(1.0f);
    rig->SpeedKnob(1.0f); // 13.2 Hz
    EXPECT_EQ(ModulationPeriod(rig, 1.0), 3340.0);
    // The tempo is given while sync is still off, and must be kept until sync is switched on in
    // the next line.
    rig->SpeedBPM(60.0f, BPM::kQuarter, BPM::kStraight);
    rig->BPMSync(true);
    EXPECT_EQ(ModulationPeriod(rig, 4.0), 44100.0);
    rig->BPMSync(false);
    EXPECT_EQ(ModulationPeriod(rig, 1.0), 3340.0);
    rig->SpeedBPM(0.0f, BPM::kQuarter, BPM::kStraight); // no tempo: nothing changes
    rig->BPMSync(true);
    // 44100 samples is 1 Hz, so the 60 BPM given earlier is still in force after the zero tempo.
    EXPECT_EQ(ModulationPeriod(rig, 4.0), 44100.0);
}

TEST(BrekkaTremolo, StartsFromADefinedStateAt1Hz)
{
    // Built without RunningModel, so the test makes the setup calls itself and sets no knob, which
    // leaves the constructor's values to be heard.
    BrekkaTremolo::Module model; // constructor defaults: 1 Hz, shape 0.5, depth 0.5
    model.Initialize();
    model.SetMaxBufferSize(128);
    model.SetSampleRate(44100.0f);
    auto gain = TestSupport::RenderInBlocks(TestSupport::Constant(3 * 44100, 1.0f), 128,
                                            [&](float* io, int n) { model.Process(io, io, n); });
    // Depth 0.5 swings the level between 0.5 and 1.
    const auto [low, high] = std::minmax_element(gain.begin() + 4410, gain.end());
    EXPECT_NEAR(*low, 0.5f, 0.01f);
    EXPECT_NEAR(*high, 1.0f, 0.01f);
    // At depth 0.5 the middle of the swing is 0.75, so the usual 0.5 level would not serve here.
    EXPECT_EQ(StompTesting::MeanCrossingPeriod(std::span<const float>(gain).subspan(4410), 0.75), 44100.0);
    model.Deinitialize();
}

TEST(BrekkaTremolo, ShapeMorphsFromSineToSquare)
{
    // Gives the share of time the gain spends within 0.05 of 0 or 1. A pure sine swing is there
    // about 29 % of the time, while a square is there nearly always.
    auto timeNearTheExtremes = [](float shape) {
        RunningModel<BrekkaTremolo::Module> rig;
        rig->Depth(1.0f);
        rig->Shape(shape);
        const auto gain = GainTrace(rig, 2.0);
        const auto extreme =
            std::count_if(gain.begin() + 4410, gain.end(), [](float g) { return g < 0.05f || g > 0.95f; });
        return static_cast<double>(extreme) / static_cast<double>(gain.size() - 4410);
    };
    EXPECT_LT(timeNearTheExtremes(0.0f), 0.5);
    EXPECT_GT(timeNearTheExtremes(1.0f), 0.85);
}

TEST(BrekkaTremolo, DepthZeroLeavesOnlyTheFixedHighCut)
{
    RunningModel<BrekkaTremolo::Module> rig;
    rig->Depth(0.0f);
    rig->SpeedKnob(0.5f);
    const auto out = rig.Render(TestSupport::Sine(200.0, 0.5, 44100));
    // Each window of 2205 samples holds ten cycles of 220.5 samples, so its RMS would shift only
    // if the gain moved.
    for (size_t start = 4410; start + 2205 <= out.size(); start += 2205) // whole periods of 200 Hz
        EXPECT_NEAR(TestSupport::Rms(std::span<const float>(out.data() + start, 2205)), 0.5 / std::sqrt(2.0), 0.005);
    EXPECT_NEAR(rig.GainDbAt(12000.0), -3.0, 0.5);
}

TEST(BrekkaTremolo, SpeedChangeKeepsTheLfoAtTheSameFractionOfItsPeriod)
{
    // The gain rises through its mid level at the same point of every cycle, whatever the
    // shape, so the rising crossings time the LFO's phase.
    auto risingCrossings = [](const std::vector<float>& x) {
        std::vector<long> at;
        for (size_t i = 1; i < x.size(); ++i)
            if (x[i - 1] < 0.5f && x[i] >= 0.5f)
                at.push_back(static_cast<long>(i));
        return at;
    };
    // One rig plays both renders, so the LFO carries its phase across the speed change.
    RunningModel<BrekkaTremolo::Module> rig;
    rig->Depth(1.0f);
    rig->SpeedKnob(0.2f); // 0.5 + 12.7·0.04 = 1.008 Hz
    const auto before = GainTrace(rig, 1.7);
    rig->SpeedKnob(0.6f); // 0.5 + 12.7·0.36 = 5.072 Hz
    const auto after = GainTrace(rig, 0.5);

    const double oldPeriod = std::floor(44100.0 / 1.008);
    const double newPeriod = std::floor(44100.0 / 5.072);
    const auto crossedBefore = risingCrossings(before);
    ASSERT_FALSE(crossedBefore.empty());
    // The part of the old cycle already run since the last rising crossing. If 17500 of 43750
    // samples have passed, the fraction is 0.4, and the next crossing is due after 0.6 of the new
    // period, 0.6 · 8694 = 5216 samples.
    const double fraction = static_cast<double>(before.size() - static_cast<size_t>(crossedBefore.back())) / oldPeriod;
    const auto crossedAfter = risingCrossings(after);
    ASSERT_FALSE(crossedAfter.empty());
    EXPECT_NEAR(static_cast<double>(crossedAfter.front()), (1.0 - fraction) * newPeriod, 3.0);
}
