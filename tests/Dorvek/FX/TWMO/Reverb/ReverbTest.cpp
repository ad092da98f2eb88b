#include "Dorvek/FX/TWMO/Reverb/Reverb.h"

#include "Dorvek/FX/TWMO/StompTesting/StompRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using StompTesting::StompRig;

namespace {
double WindowDb(const std::vector<float>& x, double fromSeconds, double toSeconds)
{
    const auto from = static_cast<size_t>(fromSeconds * 44100);
    const auto to = static_cast<size_t>(toSeconds * 44100);
    return TestSupport::ToDb(TestSupport::Rms(std::span<const float>(x.data() + from, to - from)));
}
} // namespace

TEST(Reverb, MixZeroGivesTheInput)
{
    StompRig<Reverb::Module> rig;
    rig->DecayTime(2.0f);
    rig->Mix(0.0f);
    const auto input = TestSupport::WhiteNoise(1.0, 8192, 17);
    EXPECT_EQ(rig.Render(input), input);
}

TEST(Reverb, TheTailFallsSixtyDecibelsInTheDecayTime)
{
    for (float seconds : {1.0f, 2.0f}) {
        SCOPED_TRACE(seconds);
        StompRig<Reverb::Module> tail;
        tail->Mix(1.0f);
        tail->Color(1.0f);
        tail->DecayTime(seconds);
        auto burst = TestSupport::WhiteNoise(0.5, static_cast<int>(3.0 * seconds * 44100), 3);
        std::fill(burst.begin() + 4410, burst.end(), 0.0f); // 100 ms of noise, then silence
        const auto response = tail.Render(burst);
        const double drop = WindowDb(response, 0.5 * seconds, 0.5 * seconds + 0.2) -
                            WindowDb(response, 1.5 * seconds, 1.5 * seconds + 0.2);
        EXPECT_NEAR(drop, 60.0, 6.0);
    }
}

TEST(Reverb, ADecayTimeBelowZeroLeavesOnlyTheDelaysWithoutATail)
{
    StompRig<Reverb::Module> rig;
    rig->Mix(1.0f);
    rig->DecayTime(-3.0f);
    const auto out = rig.Render(TestSupport::Impulse(44100));
    EXPECT_TRUE(TestSupport::AllFinite(out));
    // The four stages add up to 246 ms of delay; the filters ring out soon after.
    EXPECT_GT(WindowDb(out, 0.24, 0.26), -60.0);
    EXPECT_LT(WindowDb(out, 0.5, 1.0), -120.0);
}
