#include "Dorvek/FX/TWMO/SoldanoSLO100/TWMO_SoldanoSLO100_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<SoldanoSLO100::Amp>;

namespace {
// Response of the presence network against the flat setting, at small level.
double PresenceDb(float presence, double hz)
{
    Amp amp, flat;
    amp->Presence(presence);
    flat->Presence(SoldanoSLO100::Amp::kPresenceSplit);
    return GainDbAt(amp.Processor(), hz, 1e-6) - GainDbAt(flat.Processor(), hz, 1e-6);
}
} // namespace

TEST(SoldanoSLO100, PresenceIsFlatAtSevenElevenths)
{
    // The flat network is the plain -17 dB: a presence just below the split matches it.
    for (double hz : {1000.0, 11000.0, 18000.0})
        EXPECT_NEAR(PresenceDb(0.6363636f, hz), 0.0, 0.01) << hz;
}

TEST(SoldanoSLO100, PresenceZeroCutsTwelveDecibelsAt11kHz)
{
    EXPECT_NEAR(PresenceDb(0.0f, 11000.0), -12.0, 0.1);
    EXPECT_NEAR(PresenceDb(0.0f, 500.0), 0.0, 0.3);
}

TEST(SoldanoSLO100, PresenceOneShelvesUpFifteenDecibels)
{
    EXPECT_NEAR(PresenceDb(1.0f, 1000.0), 7.5, 0.3);
    EXPECT_NEAR(PresenceDb(1.0f, 19000.0), 15.0, 0.5);
    EXPECT_NEAR(PresenceDb(1.0f, 20.0), 0.0, 0.1);
}

TEST(SoldanoSLO100, ActiveMasterFollowsTheChannelOnlyOnceAskedTo)
{
    Amp amp;
    EXPECT_EQ(amp->Inspect().ActiveMaster(), 1.0f);
    amp->ODMaster(0.8f);
    EXPECT_EQ(amp->Inspect().ActiveMaster(), 0.5f);
    amp->Overdrive(true);
    EXPECT_EQ(amp->Inspect().ActiveMaster(), 0.8f);
}

TEST(SoldanoSLO100, CrunchBoostsOnlyTheNormalChannel)
{
    Amp plain, crunch, odPlain, odCrunch;
    crunch->Crunch(true);
    odPlain->Overdrive(true), odCrunch->Overdrive(true), odCrunch->Crunch(true);
    EXPECT_NEAR(GainDbAt(crunch.Processor(), 560.0, 1e-7) - GainDbAt(plain.Processor(), 560.0, 1e-7), 23.0, 0.2);
    EXPECT_NEAR(GainDbAt(odCrunch.Processor(), 560.0, 1e-7) - GainDbAt(odPlain.Processor(), 560.0, 1e-7), 0.0, 1e-3);
}

TEST(SoldanoSLO100, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<SoldanoSLO100::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Mid(x); }, [](auto& m, float x) { m.Treble(x); },
         [](auto& m, float x) { m.Presence(x); }, [](auto& m, float x) { m.Overdrive(x > 0.5f); }});
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(SoldanoSLO100, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = SoldanoSLO100::Amp;
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 2.319, -0.005, 1e-06);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, -1.351, 4.929, 1e-06);
}
