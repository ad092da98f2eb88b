#include "Dorvek/FX/TWMO/Octaver/Octaver.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

TEST(Octaver, SilenceGivesSilence)
{
    RunningModel<Octaver::Module> rig;
    const auto out = rig.Render(TestSupport::Constant(8192, 0.0f));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST(Octaver, TheOctaveVoiceSoundsOneOctaveBelowAtThePlayingsLevel)
{
    for (double hz : {82.4, 110.0}) {
        SCOPED_TRACE(hz);
        RunningModel<Octaver::Module> rig;
        rig->Dry(0.0f);
        rig->Octave(1.0f);
        const auto out = rig.Render(TestSupport::Sine(hz, 0.3, 44100));
        const std::span<const float> tail(out.data() + 22050, 22050);
        EXPECT_NEAR(TestSupport::EstimatePitchHz(tail, 30.0, 400.0), hz / 2.0, 0.01 * hz);
        EXPECT_GT(TestSupport::Rms(tail), 0.05);
    }
}

TEST(Octaver, TheOctaveVoiceFollowsThePlayingsLevel)
{
    auto octaveRms = [](double amplitude) {
        RunningModel<Octaver::Module> rig;
        rig->Dry(0.0f);
        const auto out = rig.Render(TestSupport::Sine(110.0, amplitude, 44100));
        return TestSupport::Rms(std::span<const float>(out.data() + 22050, 22050));
    };
    // The square wave takes the input's envelope, so at these levels, where the output curve
    // is nearly straight, the octave voice grows in proportion to the playing.
    EXPECT_NEAR(octaveRms(0.2) / octaveRms(0.1), 2.0, 0.1);
}
