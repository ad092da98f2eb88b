#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/KnobEnds.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTurns.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Amp = RunningModel<RandallWarhead::Amp>;

TEST(RandallWarhead, EachGraphicBandCutsAndBoostsAtItsCentre)
{
    const double centres[RandallWarhead::Amp::kBands] = {67.27,   119.47,  251.12,  491.09,  1080.72,
                                                         2076.64, 4056.46, 8074.89, 17337.20};
    Amp flat;
    for (unsigned band = 0; band < RandallWarhead::Amp::kBands; ++band) {
        const double reference = GainDbAt(flat.Processor(), centres[band], 1e-6);
        for (auto [knob, dB] : {std::pair{0.0f, -18.52}, std::pair{0.5f, 0.0}, std::pair{1.0f, 18.52}}) {
            Amp amp;
            amp->GEq(band, knob);
            EXPECT_NEAR(GainDbAt(amp.Processor(), centres[band], 1e-6) - reference, dB, 0.05)
                << "band " << band << " at " << knob;
        }
    }
}

TEST(RandallWarhead, MidAtHalfInvertsTheSignalAtEveryFrequency)
{
    for (float frequency : {0.0f, 0.3f, 0.5f, 1.0f}) {
        Amp amp;
        amp->MidFrequency(frequency);
        amp->Mid(0.3f);
        amp->Mid(0.5f);
        auto in = WhiteNoise(0.5, 4410, 3);
        std::vector<float> out(in.size());
        amp->Inspect().MidSection().Process(in.data(), out.data(), static_cast<int>(in.size()));
        double worst = 0.0;
        for (size_t i = 0; i < in.size(); ++i)
            worst = std::max(worst, std::fabs(double(out[i]) + in[i]));
        EXPECT_LT(worst, 1e-4) << frequency;
    }
}

TEST(RandallWarhead, StartsAtTheStoredFormsOfHalfTravel)
{
    Amp fresh, set;
    set->Mid(0.4f), set->Mid(0.5f), set->MidFrequency(0.4f), set->MidFrequency(0.5f);
    EXPECT_FLOAT_EQ(fresh->Inspect().MidFrequencyValue(), 0.85f);
    for (double hz : {200.0, 800.0, 3000.0})
        EXPECT_NEAR(GainDbAt(fresh.Processor(), hz, 1e-6), GainDbAt(set.Processor(), hz, 1e-6), 1e-3) << hz;
}

TEST(RandallWarhead, KnobValuesAreStoredInTheirForms)
{
    Amp amp;
    amp->Bass(1.0f);
    EXPECT_FLOAT_EQ(amp->Inspect().BassValue(), 0.01f);
    amp->Bass(0.0f);
    EXPECT_FLOAT_EQ(amp->Inspect().BassValue(), 0.99f);
    amp->MidFrequency(0.49f);
    EXPECT_NEAR(amp->Inspect().MidFrequencyValue(), 0.833f, 1e-6);
    amp->MidFrequency(1.0f);
    EXPECT_FLOAT_EQ(amp->Inspect().MidFrequencyValue(), 1.0f);
}

TEST(RandallWarhead, BandIndexesAndKnobsOutsideTheirRangesAreHeldAtTheEnds)
{
    Amp amp;
    amp->GEq(9, 1.0f);
    EXPECT_FLOAT_EQ(amp->BandValue(8), 1.0f);
    amp->GEq(0xFFFFFFFFu, 0.0f);
    EXPECT_FLOAT_EQ(amp->BandValue(8), 0.0f);
    // A knob far past an end would make the band prototype divide by zero.
    amp->GEq(0, -0.7f), amp->GEq(1, 1.7f), amp->Treble(1.5f), amp->Mid(-1.0f), amp->MidFrequency(2.0f);
    EXPECT_FLOAT_EQ(amp->BandValue(0), 0.0f);
    EXPECT_FLOAT_EQ(amp->BandValue(1), 1.0f);
    const auto out = amp.Render(WhiteNoise(0.5, 8820));
    EXPECT_TRUE(AllFinite(out));
    EXPECT_GT(Peak(out), 0.01);
}

TEST(RandallWarhead, OutputNeverLeavesTheFinalClip)
{
    Amp amp;
    amp->Gain(1.0f), amp->Volume(1.0f), amp->GEq(4, 1.0f);
    const auto out = amp.Render(WhiteNoise(10.0, 44100));
    EXPECT_LE(Peak(out), RandallWarhead::Amp::OutputBound());
    EXPECT_NEAR(RandallWarhead::Amp::OutputBound(), 7.94328, 1e-4);
}

TEST(RandallWarhead, StaysStableAtEveryKnobEnd)
{
    ExpectQuietTailAtEveryKnobEnd<RandallWarhead::Amp>(
        {[](auto& m, float x) { m.Bass(x); }, [](auto& m, float x) { m.Treble(x); }, [](auto& m, float x) { m.Mid(x); },
         [](auto& m, float x) { m.MidFrequency(x); }, [](auto& m, float x) { m.GEq(0, x); }},
        88200); // the 1.5 Hz blocker takes its time to let go of the last offset
}

// The stack's letters: bass turns the lows and treble the highs by what its network gives.
TEST(RandallWarhead, BassAndTrebleTurnTheStackAsItsNetworkDoes)
{
    using T = RandallWarhead::Amp;
    ExpectStackTurn<T>([](auto& m) { m.Bass(1.0f); }, 11.263, -0.198, 1e-06);
    ExpectStackTurn<T>([](auto& m) { m.Treble(1.0f); }, 0.17, 12.199, 1e-06);
}
