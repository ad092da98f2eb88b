/*
 * Drives the envelope follower with steps, a few signed samples and a sine, and checks its timing,
 * gain and steady level. State carries from one Process call to the next, which the release test
 * relies on: it charges the envelope first, then feeds silence. The tests set the sample rate
 * before the times, which become per-sample coefficients.
 */
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Vorn::Dorvek::TK::EnvelopeFollower;

TEST(TKEnvelopeFollower, AttackCoversNinetyPercentOfAStepInItsTime)
{
    EnvelopeFollower env;
    env.Initialize();
    env.SetSampleRate(44100.0f);
    env.AttackTime(1.0f);
    // The distance left to the step shrinks to a tenth in 44.1 samples, so the coefficient is
    // 0.1^(1/44.1) = 0.949127.
    EXPECT_NEAR(env.AttackCoefficient(), 0.949127f, 1e-6f);

    auto step = TestSupport::Constant(200, 1.0f);
    std::vector<float> out(step.size());
    env.Process(step.data(), out.data(), 200);
    // 1 ms at 44.1 kHz is 44.1 samples.
    EXPECT_LT(out[43], 0.9f);
    EXPECT_GE(out[44], 0.9f);
    EXPECT_NEAR(out[199], 1.0f, 1e-4f);
}

TEST(TKEnvelopeFollower, ReleaseFallsToATenthInItsTime)
{
    EnvelopeFollower env;
    env.SetSampleRate(44100.0f);
    env.ReleaseTime(250.0f);
    // With no attack time set the envelope jumps straight to 1, so the release starts from full
    // level.
    auto x = TestSupport::Constant(2000, 1.0f);
    std::vector<float> out(x.size());
    env.Process(x.data(), out.data(), 2000);
    x.assign(11200, 0.0f);
    out.resize(x.size());
    env.Process(x.data(), out.data(), static_cast<int>(x.size()));
    // 250 ms = 11025 samples; the envelope crosses 10 % there (within the float precision of a
    // coefficient this close to 1).
    EXPECT_NEAR(out[11024], 0.1f, 1e-4f);
    EXPECT_GT(out[10914], 0.1f);
    EXPECT_LT(out[11135], 0.1f);
}

TEST(TKEnvelopeFollower, FollowsMagnitudeWithGainAndWithoutSampleRateTracksInstantly)
{
    EnvelopeFollower env;
    const std::vector<float> x = {0.5f, -0.8f, 0.2f, -0.1f};
    std::vector<float> out(4);
    env.Process(x.data(), out.data(), 4); // coefficients 0: the envelope is |x|
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.8f, 0.2f, 0.1f}));

    // 6.0206 dB is a factor of 2, so the magnitude 0.8 comes out as 1.6.
    env.GainAdjust(6.0206f);
    env.Reset();
    env.Process(x.data(), out.data(), 4);
    EXPECT_NEAR(out[1], 1.6f, 1e-4f);

    // Sine in, steady peak envelope out, scaled by the gain.
    env.GainAdjust(0.0f);
    env.SetSampleRate(44100.0f);
    env.AttackTime(0.1f);
    env.ReleaseTime(500.0f);
    const auto sine = TestSupport::Sine(200.0, 0.5, 44100);
    std::vector<float> y(sine.size());
    env.Process(sine.data(), y.data(), static_cast<int>(sine.size()));
    // Rectified peaks lie about 110 samples apart; a 500 ms release loses about 1.1 % between
    // them, roughly 0.006 here, inside the tolerance.
    for (size_t i = 22050; i < y.size(); ++i)
        ASSERT_NEAR(y[i], 0.5f, 0.01f) << i;

    env.AttackTime(0.0f);
    EXPECT_EQ(env.AttackCoefficient(), 0.0f);
}
