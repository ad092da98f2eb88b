#include "Dorvek/FX/TWMO/FuzzFace/FuzzFace.h"

#include "Dorvek/FX/TWMO/StompTesting/StompRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using StompTesting::StompRig;

TEST(FuzzFace, SilenceGivesSilenceOnceTheDcBlockerHasSettled)
{
    StompRig<FuzzFace::Module> rig;
    rig->Fuzz(1.0f);
    rig->Volume(1.0f);
    const auto out = rig.Render(TestSupport::Constant(3 * 44100, 0.0f));
    // The bias before the clipper appears as a step the 20 Hz high-pass removes.
    EXPECT_GT(TestSupport::Peak(std::span<const float>(out.data(), 4410)), 0.1);
    EXPECT_LT(TestSupport::Peak(std::span<const float>(out.data() + 2 * 44100, 44100)), 1e-4);
}

TEST(FuzzFace, TheInputShelfDrivesTheTrebleLess)
{
    StompRig<FuzzFace::Module> rig;
    rig->Fuzz(0.0f);
    rig->Volume(1.0f);
    // Small signals see the clipper's slope at the bias point: the chain is linear there.
    const double bass = rig.GainDbAt(100.0, 1e-4);
    const double treble = rig.GainDbAt(16000.0, 1e-4);
    // A gentle (slope 0.3) −28 dB shelf at 2.5 kHz: most of its cut is in by 16 kHz.
    EXPECT_LT(treble - bass, -24.0);
    EXPECT_GT(treble - bass, -28.5);
}
