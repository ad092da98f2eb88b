#include "Dorvek/FX/TWMO/TRexSkarvell/TWMO_TRexSkarvell_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Model = RunningModel<TRexSkarvell::Module>;

TEST(TRexSkarvell, MixZeroIsTheCleanBranchAloneAndStaysLinear)
{
    Model quiet, loud;
    const double q = GainDbAt(quiet.Processor(), 1000.0, 0.001);
    const double l = GainDbAt(loud.Processor(), 1000.0, 1.5);
    EXPECT_NEAR(q, l, 0.01);

    Model dq, dl;
    dq->Mix(1.1f); // the drive branch alone
    dl->Mix(1.1f);
    EXPECT_GT(GainDbAt(dq.Processor(), 1000.0, 0.001) - GainDbAt(dl.Processor(), 1000.0, 1.5), 10.0);
}

TEST(TRexSkarvell, VoiceShelfLiftsTheBassOfTheDriveBranch)
{
    Model off, on;
    off->Mix(1.1f);
    on->Mix(1.1f);
    on->Voice(true);
    // (4230.5 + s)/(1889.7 + s) at 100 Hz: +6.64 dB; far above it unity.
    EXPECT_NEAR(GainDbAt(on.Processor(), 100.0, 0.001) - GainDbAt(off.Processor(), 100.0, 0.001), 6.64, 0.2);
    EXPECT_NEAR(GainDbAt(on.Processor(), 8000.0, 0.001) - GainDbAt(off.Processor(), 8000.0, 0.001), 0.0, 0.2);
}

TEST(TRexSkarvell, BoostAddsFifteenDecibelsOnlyWhenSwitchedOn)
{
    Model plain, armed, boosted;
    armed->Boost(1.0f);
    boosted->Boost(1.0f);
    boosted->BoostSwitch(true);
    const double base = GainDbAt(plain.Processor(), 1000.0, 0.001);
    EXPECT_NEAR(GainDbAt(armed.Processor(), 1000.0, 0.001) - base, 0.0, 0.01);
    EXPECT_NEAR(GainDbAt(boosted.Processor(), 1000.0, 0.001) - base, 15.0, 0.01);
}
