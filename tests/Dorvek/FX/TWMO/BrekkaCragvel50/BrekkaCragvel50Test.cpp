#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <span>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<BrekkaCragvel50::Amp>;
using T = BrekkaCragvel50::Amp;

namespace {
// A short note, then silence; returns the level from 150 ms to 400 ms after the note ends.
double TailDb(Amp& amp)
{
    amp.Render(Sine(440.0, 0.3, 4410));
    const auto tail = amp.Render(Constant(17640, 0.0f));
    return ToDb(Rms(std::span<const float>(tail).subspan(6615)));
}

std::vector<float> Played(float gain)
{
    Amp amp;
    amp->Volume(0.5f), amp->ReverbLevel(0.0f), amp->Gain(gain);
    return amp.Render(Sine(220.0, 0.5, 4410));
}
} // namespace

TEST(BrekkaCragvel50, InitializeSetsTheDefaultTrimsOverEarlierOnes)
{
    T amp;
    amp.GainAdjPre(9.0f), amp.TrimPowerAmpPre(4.0f), amp.TrimPowerAmpPost(2.0f);
    amp.Initialize();
    EXPECT_NEAR(amp.GainAdjPre(), -6.0f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPre(), 1.8f, 1e-4);
    EXPECT_NEAR(amp.TrimPowerAmpPost(), -6.0f, 1e-4);
}

// The stored reverb level starts at 0.5: one Volume call and the reverb is there.
TEST(BrekkaCragvel50, ReverbIsHeardWithoutAnyReverbLevelCall)
{
    Amp wet, dry;
    wet->Volume(0.5f);
    dry->Volume(0.5f), dry->ReverbLevel(0.0f);
    const double wetDb = TailDb(wet), dryDb = TailDb(dry);
    EXPECT_GT(wetDb, -80.0);
    EXPECT_GT(wetDb - dryDb, 30.0);
}

TEST(BrekkaCragvel50, SilentUntilTheVolumeIsSet)
{
    Amp amp;
    EXPECT_EQ(Peak(amp.Render(Sine(220.0, 0.5, 4410))), 0.0);
}

TEST(BrekkaCragvel50, BassAndMidAreHeldWithinTheirRange)
{
    Amp amp;
    amp->Bass(0.0f), amp->Mid(1.5f);
    EXPECT_EQ(amp->Inspect().BassValue(), 0.01f);
    EXPECT_EQ(amp->Inspect().MidValue(), 1.0f);
}

// Gain beyond the table's ends plays as the ends.
TEST(BrekkaCragvel50, GainBeyondTheTableEndsPlaysAsTheEnds)
{
    EXPECT_EQ(Played(0.0f), Played(0.001f));
    EXPECT_EQ(Played(1.0f), Played(0.999f));
    EXPECT_NE(Played(0.999f), Played(0.5f));
}

// The gain sections read at the table's rows (section 1 twice, section 2 once), turned from
// half travel, against their analog networks.
TEST(BrekkaCragvel50, GainTurnsTheSectionsAsTheirTableRowsGive)
{
    auto set = [](T& m) { m.Volume(1.0f), m.ReverbLevel(0.0f); };
    ExpectStackTurn<T>([](auto& m) { m.Gain(0.75f); }, 35.22, 22.131, 1e-9, set);
    // The top row, 60 dB up at 100 Hz: single-precision sections read it within a tenth of
    // a dB there.
    Amp half, top;
    set(*half), set(*top);
    top->Gain(0.999f);
    EXPECT_NEAR(GainDbAt(top.Processor(), 100.0, 1e-11) - GainDbAt(half.Processor(), 100.0, 1e-11), 59.931, 0.1);
    EXPECT_NEAR(GainDbAt(top.Processor(), 5000.0, 1e-11) - GainDbAt(half.Processor(), 5000.0, 1e-11), 42.003, 0.05);
}

// The stack's letters: l is the bass pot (tapered), t the treble pot.
TEST(BrekkaCragvel50, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    auto set = [](T& m) { m.Volume(1.0f), m.ReverbLevel(0.0f); };
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 4.211, -0.011, 1e-9, set);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -1.873, 4.861, 1e-9, set);
}

TEST(BrekkaCragvel50, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<T>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Gain(x), m.ReverbLevel(0.0f); }, [](auto& m, float x) { m.Volume(0.2f + 0.8f * x); }},
        44100); // flat-out settings leave a slow settling tail behind the 7 Hz high-pass
}

TEST(BrekkaCragvel50, OutputStaysWithinThePowerAmpSwing)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f), amp->ReverbLevel(1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), T::OutputBound());
    EXPECT_GT(Peak(out), 0.1 * T::OutputBound());
}
