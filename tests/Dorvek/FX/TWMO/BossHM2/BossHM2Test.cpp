#include "Dorvek/FX/TWMO/BossHM2/TWMO_BossHM2_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Model = RunningModel<BossHM2::Module>;

TEST(BossHM2, SilenceGivesExactlyZeroBecauseTheBiasIsTakenOutAgain)
{
    Model hm;
    const auto out = hm.Render(Constant(4096, 0.0f));
    EXPECT_EQ(Peak(out), 0.0);
}

TEST(BossHM2, ClipperIsOddAndPassesItsMeasuredPoints)
{
    const auto& table = BossHM2::gcClipperTable(); // x = -4.5 + 0.045·i
    struct Row {
        int index;
        float y;
    };
    for (const Row r :
         {Row{105, 0.0407f}, Row{110, 0.1358f}, Row{120, 0.3136f}, Row{150, 0.4523f}, Row{200, 0.5016f}}) {
        EXPECT_NEAR(table[static_cast<std::size_t>(r.index)], r.y, 1e-6f) << r.index;
        EXPECT_FLOAT_EQ(table[static_cast<std::size_t>(200 - r.index)], -r.y) << r.index;
    }
    EXPECT_FLOAT_EQ(table[100], 0.0f);
}

TEST(BossHM2, DistAndHighColourMoveTheGainByTheirDecibels)
{
    // Small signals stay on the clipper's slope at the bias point, so the filters show.
    auto gain = [](float dist, float colourHigh, double hz) {
        Model hm;
        hm->Dist(dist);
        hm->ColorH(colourHigh);
        return GainDbAt(hm.Processor(), hz, 1e-6);
    };
    // The shelf above 25 Hz is -24·(1 - dist) dB.
    EXPECT_NEAR(gain(1.0f, 0.5f, 1000.0) - gain(0.5f, 0.5f, 1000.0), 12.0, 0.2);
    // High colour: ±23 dB at 1100 Hz at the knob ends, flat at the centre.
    EXPECT_NEAR(gain(0.5f, 1.0f, 1100.0) - gain(0.5f, 0.5f, 1100.0), 23.0, 1.5);
    EXPECT_NEAR(gain(0.5f, 0.0f, 1100.0) - gain(0.5f, 0.5f, 1100.0), -23.0, 1.5);
}
