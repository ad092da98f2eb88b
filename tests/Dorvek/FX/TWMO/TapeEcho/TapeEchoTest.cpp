#include "Dorvek/FX/TWMO/TapeEcho/TWMO_TapeEcho_Module.h"

#include "Dorvek/FX/TWMO/Delay/EchoProbe.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek;
using namespace TestSupport;

using Model = RunningModel<TapeEcho::Module>;

TEST(TapeEcho, LevelBalancesWetAndDryAtEqualPower)
{
    struct Case {
        float level, wet, dry;
    };
    for (const Case c : {Case{1.0f, 1.0f, 0.0f}, Case{0.0f, 0.0f, 1.0f}, Case{0.5f, 0.3536f, 0.9354f}}) {
        Model t;
        t->Delay(10.0f);
        t->Feedback(0.0f);
        t->Level(c.level);
        EXPECT_NEAR(t->Inspect().WetGain(), c.wet, 1e-4f);
        EXPECT_NEAR(t->Inspect().DryGain(), c.dry, 1e-4f);
        // Measured: the click itself carries the dry gain; a held level settles at dry + wet
        // (the brightness filter passes DC at unity).
        const auto click = t.Render(Impulse(16));
        EXPECT_NEAR(click[0], c.dry, 1e-4f) << c.level;
        const auto held = t.Render(Constant(8820, 1.0f));
        EXPECT_NEAR(held.back(), c.dry + c.wet, 1e-3f) << c.level;
    }
}

TEST(TapeEcho, NeverGoesBelowOneSampleAndKeepsItsTimeWithoutATempo)
{
    Model t;
    t->Feedback(0.0f);
    t->Delay(0.0f);
    EXPECT_FLOAT_EQ(t->Inspect().DelaySamples(), 1.0f);
    EXPECT_EQ(EchoProbe::FirstAbove(t.Render(Impulse(64)), 0), 1);

    // A followed tempo of 0 has no note length: the last time stays.
    t->Delay(100.0f);
    t->Delay(0.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    t->BPMSync(true);
    t->Reset();
    EXPECT_EQ(EchoProbe::FirstAbove(t.Render(Impulse(8000)), 0), 4410);

    t->Delay(120.0f, TK::BPM::kQuarter, TK::BPM::kStraight);
    t->Reset();
    EXPECT_EQ(EchoProbe::FirstAbove(t.Render(Impulse(30000)), 0), 22050);
}

TEST(TapeEcho, WowBendsTheDelayByUpToTwoPercent)
{
    // A steady 1 kHz tone through the echo alone: the wavering delay shifts its pitch, the
    // still tape does not.
    auto pitchSpread = [](float wow) {
        Model t;
        t->Delay(500.0f);
        t->Feedback(0.0f);
        t->Wow(wow);
        const auto out = t.Render(Sine(1000.0, 0.5, 44100 * 4));
        double lo = 1e9, hi = 0.0;
        for (std::size_t start = 44100; start + 4410 <= 44100 * 4; start += 4410) {
            const double f = DominantFrequencyHz(std::span<const float>(out).subspan(start, 4410), 900.0, 1100.0);
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
        return hi - lo;
    };
    EXPECT_LT(pitchSpread(0.0f), 0.5);
    const double spread = pitchSpread(1.0f);
    EXPECT_GT(spread, 1.0);
    EXPECT_LT(spread, 60.0);
}

TEST(TapeEcho, RunawayFeedbackStaysBounded)
{
    Model t;
    t->Delay(20.0f);
    t->Feedback(3.0f);
    const auto out = t.Render(Sine(300.0, 1.0, 44100));
    EXPECT_TRUE(AllFinite(out));
    EXPECT_LT(Peak(out), 6.0);
}
