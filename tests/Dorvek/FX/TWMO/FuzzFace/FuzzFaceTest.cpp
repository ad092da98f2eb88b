#include "Dorvek/FX/TWMO/FuzzFace/FuzzFace.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(FuzzFace, SilenceGivesSilenceFromTheFirstSampleAndAfterReset)
{
    // The +0.21 bias before the clipper is a step the 20 Hz DC blocker would take ~50 ms to
    // remove; it starts settled on it, so nothing thumps.
    RunningModel<FuzzFace::Module> rig;
    rig->Fuzz(1.0f);
    rig->Volume(1.0f);
    EXPECT_EQ(TestSupport::Peak(rig.Render(TestSupport::Constant(44100, 0.0f))), 0.0);
    rig.Render(TestSupport::Sine(110.0, 0.5, 22050));
    rig->Reset();
    EXPECT_EQ(TestSupport::Peak(rig.Render(TestSupport::Constant(44100, 0.0f))), 0.0);
}

TEST(FuzzFace, TheInputShelfDrivesTheTrebleLess)
{
    RunningModel<FuzzFace::Module> rig;
    rig->Fuzz(0.0f);
    rig->Volume(1.0f);
    // Small signals see the clipper's slope at the bias point: the chain is linear there.
    const double bass = rig.GainDbAt(100.0, 1e-4);
    const double treble = rig.GainDbAt(16000.0, 1e-4);
    // A gentle (slope 0.3) −28 dB shelf at 2.5 kHz: most of its cut is in by 16 kHz.
    EXPECT_LT(treble - bass, -24.0);
    EXPECT_GT(treble - bass, -28.5);
}
