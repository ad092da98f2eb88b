#include "Dorvek/FX/TWMO/BrekkaKV50/TWMO_BrekkaKV50_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/GainSweep.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Dorvek/TK/TK_Utils.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;
using Vorn::Dorvek::TK::Utils;

using Amp = RunningModel<BrekkaKV50::Amp>;

namespace {
template <class Section>
double SectionDb(Section& s, double hz)
{
    s.Reset();
    return GainDbAt([&](float* io, int n) { s.Process(io, n); }, hz);
}
} // namespace

TEST(BrekkaKV50, InitializeSetsTheDefaultTrimsOverEarlierOnes)
{
    BrekkaKV50::Amp amp;
    amp.GainAdjPre(9.0f), amp.TrimPowerAmpPre(4.0f), amp.TrimPowerAmpPost(2.0f);
    amp.Initialize();
    EXPECT_EQ(amp.GainAdjPre(), -19.8f);
    EXPECT_NEAR(amp.TrimPowerAmpPre(), -3.0f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPost(), -10.2f, 1e-4);
}

// Presence 1, once the smoother has glided there: +5 dB input, an +11 dB shelf, a +2 dB
// low peak and a -3 dB mid cut, measured on the stages the running model designed.
TEST(BrekkaKV50, PresenceAtItsTopAfterTheGlide)
{
    Amp amp;
    amp->Presence(1.0f);
    amp.Render(Constant(44100 * 4, 0.0f));
    // The half-hertz one-pole in single precision settles a few hundredths of a percent off.
    ASSERT_NEAR(amp->Inspect().SmoothedPresence(), 1.0f, 1e-3);
    EXPECT_NEAR(Utils::Linear2dB(amp->Inspect().PreAmpInputGain()) - amp->GainAdjPre(), 5.0, 1e-4);
    auto& stages = amp->Inspect().Stages();
    EXPECT_NEAR(SectionDb(stages.shelf, 21000.0), 11.0, 0.3);
    EXPECT_NEAR(SectionDb(stages.shelf, 20.0), 0.0, 0.05);
    EXPECT_NEAR(SectionDb(stages.lowPeak, 200.0), 2.0, 0.05);
    EXPECT_NEAR(SectionDb(stages.midCut, 1200.0), -3.0, 0.05);

    Amp low;
    low->Presence(0.0f);
    low->Reset();
    auto& lowStages = low->Inspect().Stages();
    EXPECT_NEAR(SectionDb(lowStages.shelf, 21000.0), 3.0, 0.1);
    EXPECT_NEAR(SectionDb(lowStages.lowPeak, 200.0), 8.0, 0.05);
    EXPECT_NEAR(SectionDb(lowStages.midCut, 1200.0), 0.0, 0.01);
}

TEST(BrekkaKV50, BassBelowOneHundredthIsStoredAsOneHundredth)
{
    Amp amp;
    amp->Bass(0.0f);
    EXPECT_EQ(amp->Inspect().BassValue(), 0.01f);
}

// The stack's letters: l is the bass pot (tapered), t the treble pot.
TEST(BrekkaKV50, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = BrekkaKV50::Amp;
    auto loud = [](T& m) { m.Volume(1.0f), m.Reset(); };
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 4.189, -0.009, 1e-8, loud);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -0.452, 4.368, 1e-8, loud);
}

TEST(BrekkaKV50, GainAndVolumeZeroAreSilent)
{
    Amp amp;
    amp->Volume(0.8f), amp->Reset();
    ExpectSilentAfterSweepingDown<BrekkaKV50::Amp>(amp, [](auto& m, float x) { m.Gain(x); });
    Amp quiet;
    EXPECT_EQ(Peak(quiet.Render(Sine(220.0, 0.5, 4410))), 0.0); // volume never set
}

TEST(BrekkaKV50, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<BrekkaKV50::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Gain(x); }, [](auto& m, float x) { m.Presence(x), m.Reset(); },
         [](auto& m, float x) { m.Volume(0.2f + 0.8f * x); }},
        88200); // flat-out settings leave a slow settling tail behind the 7 Hz high-pass
}

TEST(BrekkaKV50, OutputStaysWithinItsBound)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f), amp->Presence(1.0f), amp->Treble(1.0f), amp->Reset();
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), BrekkaKV50::Amp::OutputBound());
    EXPECT_GT(Peak(out), 0.05);
}
