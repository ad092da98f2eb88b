/*
 * Checks the wah's three tables against fixed rows, then checks that the running model picks its
 * resonance from them. The model is driven through the pedal position and heard through rendered
 * blocks, either by measuring gain at a frequency or by comparing samples with a filter chain
 * built by hand. A pedal move is a glide over one block of 128 samples, so tests that need a
 * settled pedal first run a block of silence.
 */
#include "Dorvek/FX/TWX/VoxWah/TWX_VoxWah_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWX;
using namespace Vorn::Dorvek;
using namespace TestSupport;

using Model = RunningModel<VoxWah::Module>;

TEST(VoxWah, TablesPassTheirMeasuredRowsAndStayMonotone)
{
    struct Row {
        int index;
        float fn, q, gain;
    };
    for (const Row r :
         {Row{0, 433.37f, 14.972f, -32.955f}, Row{32, 495.29f, 12.751f, -30.459f}, Row{64, 596.34f, 10.323f, -27.069f},
          Row{96, 813.15f, 7.385f, -21.525f}, Row{112, 1089.26f, 5.446f, -16.371f}, Row{126, 2028.18f, 2.893f, -5.507f},
          Row{127, 2237.7f, 2.62f, -3.794f}}) {
        const auto i = static_cast<std::size_t>(r.index);
        EXPECT_NEAR(VoxWah::gcFnTable()[i], r.fn, 1e-2f) << r.index;
        EXPECT_NEAR(VoxWah::gcQTable()[i], r.q, 1e-4f) << r.index;
        EXPECT_NEAR(VoxWah::gcGainAdjustTable()[i], r.gain, 1e-4f) << r.index;
    }
    // Starts at 1 because each entry is compared with the one before; the comparisons are strict,
    // so two equal neighbours fail as well.
    for (std::size_t i = 1; i < VoxWah::kSets; ++i) {
        ASSERT_GT(VoxWah::gcFnTable()[i], VoxWah::gcFnTable()[i - 1]) << i;
        ASSERT_LT(VoxWah::gcQTable()[i], VoxWah::gcQTable()[i - 1]) << i;
        ASSERT_GT(VoxWah::gcGainAdjustTable()[i], VoxWah::gcGainAdjustTable()[i - 1]) << i;
    }
}

TEST(VoxWah, TheResonancePeaksAtTheTabulatedCentre)
{
    for (float position : {0.0f, 1.0f}) {
        Model wah;
        wah->Wah(position);
        const double fn = position == 0.0f ? 433.37 : 2237.7;
        double bestHz = 0.0, bestDb = -1e9;
        // The sweep climbs in 1 % steps from 20 % below to 20 % above the centre, for the heel
        // from about 347 Hz to 520 Hz. The 4 % tolerance below therefore spans several grid steps.
        for (double hz = fn * 0.8; hz <= fn * 1.2; hz *= 1.01) {
            const double db = GainDbAt(wah.Processor(), hz, 0.01, 44100.0, 0.1, 0.1);
            if (db > bestDb) {
                bestDb = db;
                bestHz = hz;
            }
        }
        EXPECT_NEAR(bestHz / fn, 1.0, 0.04) << position;
    }
}

TEST(VoxWah, APedalStepVisitsEverySetWithinOneBlockAndTheToeSetFromTheNext)
{
    // The model's output is compared with a section fed the sets 0, 0, 1, 2, … 126 (one per
    // sample, as the glide from 0 to 1 over 128 samples selects them) and then 127 alone.
    Model wah;
    wah->Wah(0.0f);
    std::vector<float> settle(128, 0.0f);
    // Lets the glide to the heel finish, so the next one starts from exactly 0.
    wah.Process(settle.data(), 128);

    const auto in = WhiteNoise(0.3, 256, 21);
    std::vector<float> out = in;
    wah->Wah(1.0f);
    wah.Process(out.data(), 128);
    wah.Process(out.data() + 128, 128);

    TK::Filter::FilterOrder1 highPass;
    highPass.SetCoeffsS(0.0f, 1.0f, 1457.699f, 1.0f, 44100.0f);
    std::vector<float> expected(in.size());
    highPass.Process(in.data(), expected.data(), 256);
    TK::Filter::FilterOrder2 resonance;
    std::vector<int> visited;
    for (int j = 0; j < 256; ++j) {
        // Truncation makes samples 0 and 1 share set 0 (127/128 is still below 1), sample 2 gives
        // 1.98 and so set 1, and sample 127 gives 126.008 and so set 126.
        const int set = j < 128 ? static_cast<int>(127.0f * (static_cast<float>(j) / 128.0f)) : 127;
        if (j < 128 && (visited.empty() || visited.back() != set))
            visited.push_back(set);
        const auto& c = wah->ResonanceSet(set);
        resonance.SetCoeffsZ(c.b[0], c.b[1], c.b[2], c.a[0], c.a[1]);
        // One sample at a time, in place: the section keeps its history while its coefficients
        // change under it, as in the model.
        resonance.Process(&expected[static_cast<std::size_t>(j)], &expected[static_cast<std::size_t>(j)], 1);
    }
    ASSERT_EQ(visited.size(), 127u);
    EXPECT_EQ(visited.front(), 0);
    EXPECT_EQ(visited.back(), 126);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], expected[i], 1e-5f * (1.0f + std::fabs(expected[i]))) << i;
}

TEST(VoxWah, PositionsOutsideTheTravelUseTheEndSets)
{
    const auto noise = WhiteNoise(0.3, 2048, 22);
    Model below, heel, above, toe;
    below->Wah(-0.5f);
    heel->Wah(0.0f);
    above->Wah(1.5f);
    toe->Wah(1.0f);
    for (Model* m : {&below, &heel, &above, &toe})
        m->Render(Constant(128, 0.0f)); // the glide runs on silence
    EXPECT_EQ(below.Render(noise), heel.Render(noise));
    EXPECT_EQ(above.Render(noise), toe.Render(noise));
}

TEST(VoxWah, AutoModeOpensThePedalWithTheLevel)
{
    // From the heel, a loud tone pushes the pedal to the toe: 2.2 kHz is lifted.
    Model autoWah, heel;
    autoWah->Auto(true);
    autoWah->Wah(0.0f);
    heel->Wah(0.0f);
    // Both models get the same tone at the same level with the pedal at the heel, so the margin of
    // 10 dB comes from auto mode alone.
    EXPECT_GT(GainDbAt(autoWah.Processor(), 2237.7, 0.3), GainDbAt(heel.Processor(), 2237.7, 0.3) + 10.0);
}
