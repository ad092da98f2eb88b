#include "Dorvek/FX/TWMO/MarshallAFD100/TWMO_MarshallAFD100_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<MarshallAFD100::Amp>;

TEST(MarshallAFD100, ModeOneAddsTheLowMidBoost)
{
    Amp one, zero;
    zero->Channel(0);
    const double at175 = GainDbAt(one.Processor(), 175.0, 1e-5) - GainDbAt(zero.Processor(), 175.0, 1e-5);
    const double at8k = GainDbAt(one.Processor(), 8000.0, 1e-5) - GainDbAt(zero.Processor(), 8000.0, 1e-5);
    // Above the boost only the inter-stage shelf differs: +6 dB in mode 1 against +7.5 dB.
    EXPECT_NEAR(at8k, -1.5, 0.2);
    // At 175 Hz the boost's +15 dB, apart from what the two shelves differ there.
    Vorn::Dorvek::TK::Filter::FilterOrder1_NEON six, sevenAndAHalf;
    six.Initialize(), sevenAndAHalf.Initialize();
    AmpCommon::DesignHighShelfMitra(six, 0.5f, 6.0f, 500.0f, 44100.0f);
    AmpCommon::DesignHighShelfMitra(sevenAndAHalf, 0.5f, 7.5f, 500.0f, 44100.0f);
    auto run = [](auto& f) { return [&f](float* io, int n) { f.Process(io, n); }; };
    const double shelves = GainDbAt(run(six), 175.0) - GainDbAt(run(sevenAndAHalf), 175.0);
    EXPECT_NEAR(at175 - shelves, 15.0, 0.05);
}

namespace {
// Largest difference between an amp whose knob is nudged mid-note and one left alone.
double DisturbanceOfANudge(const std::function<void(MarshallAFD100::Amp&)>& nudge)
{
    Amp nudged, steady;
    const auto note = Sine(110.0, 0.05, 8820);
    nudged.Render(note), steady.Render(note);
    nudge(*nudged);
    const auto a = nudged.Render(note), b = steady.Render(note);
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::fabs(double(a[i]) - b[i]));
    return worst / Peak(b);
}
} // namespace

TEST(MarshallAFD100, MidAndTrebleClearTheStackWhileBassKeepsIt)
{
    // A change too small to hear by itself: what is left is the cleared stack's jump.
    EXPECT_LT(DisturbanceOfANudge([](auto& m) { m.Bass(0.5001f); }), 0.01);
    EXPECT_GT(DisturbanceOfANudge([](auto& m) { m.Mid(0.5001f); }), 0.1);
    EXPECT_GT(DisturbanceOfANudge([](auto& m) { m.Treble(0.5001f); }), 0.1);
}

TEST(MarshallAFD100, GainZeroIsSilentAlsoRightAfterSweepingItDown)
{
    for (int mode : {0, 1}) {
        Amp amp;
        amp->Channel(mode);
        ExpectSilentAfterSweepingDown<MarshallAFD100::Amp>(amp, [](auto& m, float x) { m.Gain(x); });
    }
}

TEST(MarshallAFD100, PresenceOneLiftsTheTopAgainstPresenceZero)
{
    Amp dull, bright;
    dull->Presence(0.0f), bright->Presence(1.0f);
    // The presence network's own response, presence 1 against 0.
    for (auto [hz, dB] : {std::pair{100.0, -0.32}, std::pair{1000.0, 4.12}, std::pair{3000.0, 5.16}}) {
        const double lift = GainDbAt(bright.Processor(), hz, 1e-5) - GainDbAt(dull.Processor(), hz, 1e-5);
        EXPECT_NEAR(lift, dB, 0.05) << hz << " Hz";
    }
}

TEST(MarshallAFD100, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<MarshallAFD100::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Gain(x); }, [](auto& m, float x) { m.Presence(x); }});
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(MarshallAFD100, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = MarshallAFD100::Amp;
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 1.926, -0.005, 1e-05);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -0.696, 4.211, 1e-05);
}
