#include "Dorvek/FX/TWMO/Wah/Wah.h"

#include "Dorvek/FX/TWMO/StompTesting/Probes.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {

constexpr int kBlock = 128;

// The first output sample for a click into a wah at rest identifies the pair of sections
// in force at that sample (1.778·b0 of the low-pass times b0 of the high-pass).
float ClickOutputAtSet(int set)
{
    RunningModel<Wah::Module> rig;
    rig->Wah(static_cast<float>(set) / 63.0f + 1e-4f);
    rig.Render(TestSupport::Constant(kBlock, 0.0f)); // settle the pedal
    return rig.Render(TestSupport::Impulse(kBlock))[0];
}

// Which set handled sample `at` of the block after the pedal was stepped from heel to toe
// (block 0 is the glide block, block 1 the next one).
int SetInForceAfterPedalStep(int block, int at, const std::vector<float>& signatures)
{
    RunningModel<Wah::Module> rig;
    rig->Wah(0.0f);
    rig.Render(TestSupport::Constant(kBlock, 0.0f));
    rig->Wah(1.0f);
    const auto out = rig.Render(TestSupport::Impulse((block + 1) * kBlock, block * kBlock + at));
    const float first = out[static_cast<size_t>(block * kBlock + at)];
    const auto match = std::find(signatures.begin(), signatures.end(), first);
    return match == signatures.end() ? -1 : static_cast<int>(match - signatures.begin());
}

double PeakHzAtPedal(float pedal)
{
    RunningModel<Wah::Module> rig;
    rig->Wah(pedal);
    rig.Render(TestSupport::Constant(kBlock, 0.0f));
    const auto ir = rig.Render(TestSupport::Impulse(8192));
    return StompTesting::ResonantPeakHz(ir, 100.0, 4000.0);
}

} // namespace

TEST(Wah, AHeelToToeStepGlidesThroughEverySetWithinOneBlock)
{
    std::vector<float> signatures;
    for (int set = 0; set < Wah::Module::kSets; ++set)
        signatures.push_back(ClickOutputAtSet(set));
    ASSERT_EQ(std::adjacent_find(signatures.begin(), signatures.end()), signatures.end()); // all distinct

    std::vector<int> visited;
    for (int at = 0; at < kBlock; ++at)
        visited.push_back(SetInForceAfterPedalStep(0, at, signatures));
    // Sample i of the glide block uses position i/128: sets 0 to 62, in order, none skipped.
    EXPECT_EQ(visited.front(), 0);
    EXPECT_EQ(visited.back(), 62);
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));
    for (int set = 0; set <= 62; ++set)
        EXPECT_NE(std::find(visited.begin(), visited.end(), set), visited.end()) << set;
    for (int at : {0, 64, 127})
        EXPECT_EQ(SetInForceAfterPedalStep(1, at, signatures), 63) << at;
}

TEST(Wah, ResonantPeakMovesFromBelow500HzAtTheHeelToAbout1_5kHzAtTheToe)
{
    const double heel = PeakHzAtPedal(0.0f);
    const double toe = PeakHzAtPedal(1.0f);
    EXPECT_LT(heel, 500.0);
    EXPECT_GT(toe, 1400.0);
    EXPECT_LT(toe, 1600.0);
    // Positions beyond the pedal's travel use the end sets.
    EXPECT_EQ(PeakHzAtPedal(-0.5f), heel);
    EXPECT_EQ(PeakHzAtPedal(1.5f), toe);
}

TEST(Wah, AutoModeOpensWithThePlaying)
{
    auto toneGainDb = [](double amplitude) {
        RunningModel<Wah::Module> rig;
        rig->Wah(0.0f);
        rig->Auto(true);
        return rig.GainDbAt(1500.0, amplitude);
    };
    // Quiet playing leaves the heel set; loud playing pushes it to the toe, where 1.5 kHz
    // sits on the resonance.
    EXPECT_GT(toneGainDb(0.5) - toneGainDb(0.01), 15.0);
}
