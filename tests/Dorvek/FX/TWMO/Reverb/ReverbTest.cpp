#include "Dorvek/FX/TWMO/Reverb/Reverb.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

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
    RunningModel<Reverb::Module> rig;
    rig->DecayTime(2.0f);
    rig->Mix(0.0f);
    const auto input = TestSupport::WhiteNoise(1.0, 8192, 17);
    EXPECT_EQ(rig.Render(input), input);
}

TEST(Reverb, TheTailFallsSixtyDecibelsInTheDecayTime)
{
    for (float seconds : {1.0f, 2.0f}) {
        SCOPED_TRACE(seconds);
        RunningModel<Reverb::Module> tail;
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
    RunningModel<Reverb::Module> rig;
    rig->Mix(1.0f);
    rig->DecayTime(-3.0f);
    const auto out = rig.Render(TestSupport::Impulse(44100));
    EXPECT_TRUE(TestSupport::AllFinite(out));
    // The four stages add up to 246 ms of delay; the filters ring out soon after.
    EXPECT_GT(WindowDb(out, 0.24, 0.26), -60.0);
    EXPECT_LT(WindowDb(out, 0.5, 1.0), -120.0);
}

TEST(Reverb, FullyWetOnlyTheAllPassChainIsHeardThroughTheColourLowPass)
{
    auto wetGainDb = [](float colour, double hz) {
        RunningModel<Reverb::Module> rig;
        rig->Mix(1.0f);
        rig->Color(colour);
        rig->DecayTime(0.3f); // a short tail, so a steady tone settles within the measurement
        return TestSupport::GainDbAt(rig.Processor(), hz, 0.1, 44100.0, 1.0, 0.5);
    };
    // All-passes keep a steady tone's level; only the 150 Hz high-pass and the colour low-pass
    // (2 kHz at colour 0, 20 kHz at colour 1, Q 0.7) shape it.
    EXPECT_NEAR(wetGainDb(1.0f, 1000.0), 0.0, 0.2);
    EXPECT_NEAR(wetGainDb(0.0f, 2000.0), -3.1, 0.3); // Q 0.7 at the corner
    EXPECT_LT(wetGainDb(0.0f, 8000.0), wetGainDb(1.0f, 8000.0) - 20.0);
}
