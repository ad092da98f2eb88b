#include "Dorvek/FX/TWMO/BossDD3/TWMO_BossDD3_Module.h"

#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek;
using namespace TestSupport;

using Model = RunningModel<BossDD3::Module>;

TEST(BossDD3, FeedbackLawGivesNoRepeatsAtZeroAndEightyFourHundredthsAtFull)
{
    Model d;
    d->Feedback(0.0f);
    EXPECT_FLOAT_EQ(d->Inspect().FeedbackFactor(), 0.0f);
    d->Feedback(1.0f);
    EXPECT_NEAR(d->Inspect().FeedbackFactor(), 0.8414f, 1e-4f);

    // Measured: repeats that each go once more round the loop (unity-gain echo low-pass).
    d->Delay(50.0f);
    d.Render(Constant(44100, 0.0f)); // let the start-up glide finish
    const auto out = d.Render(Impulse(9000));
    const double first = EchoProbe::Sum(out, 2205, 2205);
    const double second = EchoProbe::Sum(out, 4410, 2205);
    EXPECT_NEAR(second / first, 0.8414, 2e-3);

    d->Feedback(0.0f);
    d->Reset();
    const auto dry = d.Render(Impulse(9000));
    EXPECT_LT(std::fabs(EchoProbe::Sum(dry, 4410, 2205)), 1e-6);
}

TEST(BossDD3, ANewTimeGlidesAndBendsThePitchOfTheRepeats)
{
    // Delay from 100 ms to 300 ms: the line lengthens by 8820 samples over 13230, so a
    // 1 kHz tone comes out of the echo at a third of its pitch while the glide lasts.
    Model d;
    d->Feedback(0.0f);
    d->Delay(100.0f);
    const auto settled = d.Render(Sine(1000.0, 0.5, 44100));
    d->Delay(300.0f);
    EXPECT_FLOAT_EQ(d->Inspect().TargetDelaySamples(), 13230.0f);
    auto in = Sine(1000.0, 0.5, 13230, 44100.0, 0.0);
    const auto out = d.Render(in);
    std::vector<float> echo(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        echo[i] = out[i] - in[i];
    const double bent = DominantFrequencyHz(std::span<const float>(echo).subspan(4410, 6000), 150.0, 1500.0);
    EXPECT_NEAR(bent, 1000.0 / 3.0, 15.0);
    (void)settled;
}

TEST(BossDD3, SynchronisedQuarterAtOneTwentyEchoesHalfASecondLaterAndKeepsItWithoutATempo)
{
    Model d;
    d->Feedback(0.0f);
    d->BPMSync(true);
    d->Delay(120.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    d.Render(Constant(44100, 0.0f)); // the glide to the new time
    auto out = d.Render(Impulse(30000));
    EXPECT_EQ(EchoProbe::FirstAbove(out, 1), 22050);

    d->Delay(0.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    EXPECT_FLOAT_EQ(d->Inspect().TargetDelaySamples(), 22050.0f);
    out = d.Render(Impulse(30000));
    EXPECT_EQ(EchoProbe::FirstAbove(out, 1), 22050);
}

TEST(BossDD3, LevelScalesTheRepeatByItsSquareBelowMinusOneDecibel)
{
    Model d;
    d->Feedback(0.0f);
    d->Delay(10.0f);
    d->Level(0.5f);
    EXPECT_NEAR(d->Inspect().WetLevel(), 0.25f * 0.8912509f, 1e-6f);
    d.Render(Constant(44100, 0.0f));
    const auto held = d.Render(Constant(4410, 1.0f));
    EXPECT_NEAR(held.back(), 1.0 + 0.25 * 0.8912509, 1e-3);
}

TEST(BossDD3, ARebuiltLineTakesItsTimeAtOnce)
{
    Model d;
    d->Feedback(0.0f);
    d->Delay(100.0f);
    d->SetSampleRate(44100.0f); // rebuilds the line
    const auto out = d.Render(Impulse(8000));
    EXPECT_EQ(EchoProbe::FirstAbove(out, 1), 4410);
}

TEST(BossDD3, ANewTimeOfAtMostOneSampleIsAJump)
{
    // A glide to 0 would take no time at all (and divide by zero): the line jumps, so the
    // very next sample already carries its own echo.
    Model d;
    d->Feedback(0.0f);
    d->Delay(100.0f);
    d.Render(Constant(44100, 0.0f));
    d->Delay(0.0f);
    EXPECT_FLOAT_EQ(d->Inspect().TargetDelaySamples(), 0.0f);
    const auto out = d.Render(Impulse(64));
    EXPECT_GT(out[0], 1.01f); // the dry click plus its echo
}
