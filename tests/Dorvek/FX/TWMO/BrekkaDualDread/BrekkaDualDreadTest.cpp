/*
 * Checks the amp's level compensation formulas at the gain ends, then runs the amp with its
 * construction values on notes and loud noise. The rendered output must be audible, stay within
 * the declared bound and be unaffected by setting the same sample rate again.
 */
#include "Dorvek/FX/TWMO/BrekkaDualDread/TWMO_BrekkaDualDread_Amp.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<BrekkaDualDread::Amp>;

TEST(BrekkaDualDread, LevelCompensationAtTheGainEnds)
{
    // The denominator is 15.4309, so the factor is 0.5184.
    EXPECT_NEAR(BrekkaDualDread::Amp::LevelCompensation0(1.0f), 8.0 / (9.34 + 42.4545441 - 36.363636), 1e-6);
    EXPECT_NEAR(BrekkaDualDread::Amp::LevelCompensation0(1.0f), 0.518, 5e-4);
    EXPECT_EQ(BrekkaDualDread::Amp::LevelCompensation1(1.0f), 1.0f);
    EXPECT_EQ(BrekkaDualDread::Amp::LevelCompensation0(0.0f), 0.0f);
    EXPECT_EQ(BrekkaDualDread::Amp::LevelCompensation1(0.0f), 0.0f);
}

// Nothing sets its volumes, so it has to sound as built.
TEST(BrekkaDualDread, SoundsWithItsConstructionValues)
{
    Amp amp;
    const auto out = amp.Render(Sine(220.0, 0.5, 8820));
    EXPECT_GT(Rms(out), 0.05);
    EXPECT_LE(Peak(out), BrekkaDualDread::Amp::OutputBound());
}

TEST(BrekkaDualDread, AnUnchangedSampleRateChangesNothing)
{
    Amp plain, told;
    const auto note = Sine(220.0, 0.5, 4096);
    plain.Render(note), told.Render(note);
    // Called between two notes, while the amp still holds state from the first: clearing or
    // rebuilding anything would show up in the second.
    told->SetSampleRate(44100.0f);
    const auto a = plain.Render(note), b = told.Render(note);
    EXPECT_EQ(a, b);
}

TEST(BrekkaDualDread, LoudNoiseStaysWithinThePowerAmpSwing)
{
    Amp amp;
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), BrekkaDualDread::Amp::OutputBound());
    EXPECT_TRUE(AllFinite(out));
}
