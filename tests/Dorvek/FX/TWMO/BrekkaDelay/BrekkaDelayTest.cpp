#include "Dorvek/FX/TWMO/BrekkaDelay/TWMO_BrekkaDelay_Module.h"

#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek;
using namespace TestSupport;

using Model = RunningModel<BrekkaDelay::Module>;

TEST(BrekkaDelay, ZeroMillisecondsAddsTheInputThroughTheToneFilterToTheDry)
{
    Model d;
    d->Delay(0.0f);
    d->Feedback(0.0f);
    d->Level(1.0f);
    const auto in = WhiteNoise(0.5, 2048, 5);
    const auto out = d.Render(in);
    // The stored default tone 0.5 gives a 2100 Hz corner.
    TK::Filter::FilterOrder2 reference;
    float b[3], a[2];
    TK::Filter::MakeRBJLowPass(b, a, 0.4954502f, 2100.0f, 2.0f, 44100.0f);
    reference.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    std::vector<float> wet(in.size());
    reference.Process(in.data(), wet.data(), static_cast<int>(in.size()));
    for (std::size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR(out[i], in[i] + wet[i], 1e-5) << i;
}

TEST(BrekkaDelay, FeedbackIsHeldBetweenZeroAndNinetyEightHundredths)
{
    Model d;
    d->Feedback(1.5f);
    EXPECT_FLOAT_EQ(d->Inspect().FeedbackFactor(), 0.98f);
    d->Feedback(-1.0f);
    EXPECT_FLOAT_EQ(d->Inspect().FeedbackFactor(), 0.0f);

    // Measured: each repeat carries 0.98 times the last through the tone filter's DC gain.
    d->Feedback(1.5f);
    d->Delay(50.0f);
    const auto out = d.Render(Impulse(8000));
    const double first = EchoProbe::Sum(out, 2205, 2205);
    const double second = EchoProbe::Sum(out, 4410, 2205);
    EXPECT_NEAR(second / first, 0.98 * 0.4954502, 2e-3);
}

TEST(BrekkaDelay, SynchronisedQuarterAtOneTwentyEchoesHalfASecondLater)
{
    Model d;
    d->Feedback(0.0f);
    d->BPMSync(true);
    d->Delay(120.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    const auto out = d.Render(Impulse(30000));
    EXPECT_EQ(EchoProbe::FirstAbove(out, 1), 22050);
    d->Delay(0.0f, TK::BPM::kQuarter, TK::BPM::kStraight); // no tempo: no delay
    EXPECT_EQ(d->Inspect().DelaySamples(), 0);
}

TEST(BrekkaDelay, ToneMovesTheEchoCorner)
{
    Model dark, bright;
    for (Model* d : {&dark, &bright}) {
        (*d)->Delay(0.0f);
        (*d)->Feedback(0.0f);
        (*d)->Level(1.0f);
    }
    dark->Tone(0.0f);   // 200 Hz
    bright->Tone(1.0f); // 4000 Hz
    // At 1 kHz the echo of the dark setting is far below the dry signal, the bright one adds to it.
    EXPECT_LT(GainDbAt(dark.Processor(), 1000.0), 0.5);
    EXPECT_GT(GainDbAt(bright.Processor(), 1000.0), 2.0);
}
