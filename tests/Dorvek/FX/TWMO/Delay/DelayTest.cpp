/*
 * Checks the mono delay mostly by sending an impulse through it and finding where and how strongly
 * the repeats come out. The time can come from milliseconds or from a tempo, and BPMSync picks
 * which of the two stored values is heard. Where the time itself matters, WetOnly removes the dry
 * signal and the feedback, so the first sample found is the echo.
 */
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"

#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek;
using namespace TestSupport;

namespace {
using Model = RunningModel<Delay::Module>;

// Without the dry signal an impulse at sample 0 would otherwise be found there at once, and zero
// feedback leaves a single echo.
void WetOnly(Model& d)
{
    d->LevelDry(0.0f);
    d->Level(1.0f);
    d->Feedback(0.0f);
}
} // namespace

TEST(Delay, ZeroMillisecondsEchoesTheInputSampleThroughTheEchoFilter)
{
    Model d;
    WetOnly(d);
    d->Delay(0.0f);
    const auto in = WhiteNoise(0.5, 2048, 3);
    const auto out = d.Render(in);
    TK::Filter::FilterOrder2 reference;
    float b[3], a[2];
    // The same low-pass as in the echo path, run on its own: at zero delay and full level nothing
    // else may change the signal.
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, 2300.0f, 0.8f, 44100.0f);
    reference.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    std::vector<float> expected(in.size());
    reference.Process(in.data(), expected.data(), static_cast<int>(in.size()));
    for (std::size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST(Delay, FollowsTheTempoOnlyWhileSynchronised)
{
    Model d;
    WetOnly(d);
    d->Delay(100.0f);
    d->Delay(120.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    // 100 ms is 4410 samples; the tempo set just before is stored but not heard.
    EXPECT_EQ(EchoProbe::FirstAbove(d.Render(Impulse(30000)), 0), 4410);

    d->BPMSync(true); // a quarter note at 120 BPM is half a second
    d->Reset();
    EXPECT_EQ(EchoProbe::FirstAbove(d.Render(Impulse(30000)), 0), 22050);

    d->Delay(250.0f); // stored, not heard while synchronised
    d->Reset();
    EXPECT_EQ(EchoProbe::FirstAbove(d.Render(Impulse(30000)), 0), 22050);

    d->BPMSync(false);
    d->Reset();
    // The 250 ms stored during synchronisation takes effect now, at 11025 samples.
    EXPECT_EQ(EchoProbe::FirstAbove(d.Render(Impulse(30000)), 0), 11025);
}

TEST(Delay, AFollowedTempoOfZeroGivesNoDelayAndLongTimesStopAtOneSecond)
{
    Model d;
    WetOnly(d);
    d->BPMSync(true);
    d->Delay(0.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    // A beat at tempo zero has no finite length, so the delay is defined as 0 here.
    EXPECT_EQ(d->Inspect().DelaySamples(), 0);
    EXPECT_EQ(EchoProbe::FirstAbove(d.Render(Impulse(1000)), 0), 0);

    d->BPMSync(false);
    d->Delay(5000.0f);
    EXPECT_EQ(d->Inspect().DelaySamples(), 44100);
    d->Delay(-20.0f);
    EXPECT_EQ(d->Inspect().DelaySamples(), 0);
}

TEST(Delay, RepeatsFallByTheFeedbackFactorAndLevelsAreSquared)
{
    Model d;
    d->Delay(50.0f); // 2205 samples
    d->Feedback(0.5f);
    d->Level(0.5f);
    d->LevelDry(0.8f);
    const auto out = d.Render(Impulse(8000));
    EXPECT_NEAR(out[0], 0.64f, 1e-6f);
    // The echo filter smears each repeat over many samples but passes DC unchanged, so the sum
    // over one 2205-sample period gives its gain: 0.5² = 0.25, then half of that for the second
    // repeat.
    const double first = EchoProbe::Sum(out, 2205, 2205);
    const double second = EchoProbe::Sum(out, 4410, 2205);
    EXPECT_NEAR(first, 0.25, 1e-3);
    EXPECT_NEAR(second / first, 0.5, 1e-3);
}

TEST(Delay, RunawayFeedbackStaysBoundedAndProcessingAllocatesNothing)
{
    Model d;
    d->Delay(10.0f);
    // At 441 samples per pass, one second gives about 100 passes, plenty for a feedback above 1 to
    // blow up without a limit.
    d->Feedback(5.0f);
    auto signal = Sine(440.0, 1.0, 44100);
    {
        AllocationCounter counter;
        for (std::size_t i = 0; i < signal.size(); i += 128)
            d.Process(signal.data() + i, static_cast<int>(std::min<std::size_t>(128, signal.size() - i)));
        EXPECT_EQ(counter.Allocations(), 0u);
    }
    EXPECT_TRUE(AllFinite(signal));
    EXPECT_LE(Peak(signal), 1.0 + 3.0 * 1.5); // dry plus the clamped line through the filter's overshoot
}
