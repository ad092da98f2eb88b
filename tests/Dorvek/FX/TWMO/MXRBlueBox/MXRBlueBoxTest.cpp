/*
 * Checks an octave-down effect in three ways: its amplitude table read through a linear
 * interpolation curve, the pitch heard at each end of the blend knob, and silence for input too
 * weak to trigger it.
 */
#include "Dorvek/FX/TWMO/MXRBlueBox/TWMO_MXRBlueBox_Module.h"

#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek;
using namespace TestSupport;

using Model = RunningModel<MXRBlueBox::Module>;

TEST(MXRBlueBox, AmplitudeLawPassesItsMeasuredPoints)
{
    const auto& table = MXRBlueBox::gcClip1Table();
    TK::LinearInterpCurve law;
    law.Initialize(table.data(), static_cast<unsigned>(table.size()), 0.0f, 81.0f, 0.0f, 0.0f);
    struct Row {
        float x, y;
    };
    for (const Row r : {Row{0, 0.01703f}, Row{1, 0.02265f}, Row{4, 0.0349f}, Row{9, 0.04806f}, Row{20, 0.06548f},
                        Row{40, 0.0842f}, Row{81, 0.10863f}})
        EXPECT_NEAR(law.Lookup(r.x), r.y, 2e-5f) << r.x;
    for (std::size_t i = 1; i < table.size(); ++i)
        ASSERT_GT(table[i], table[i - 1]) << i;
}

TEST(MXRBlueBox, BlendMovesFromTwoOctavesDownToThePlayedPitch)
{
    auto pitch = [](float blend) {
        Model box;
        box->Blend(blend);
        const auto out = box.Render(Sine(220.0, 0.3, 44100));
        // The pitch is taken from the second half, once the start has passed. The 30 to 1000 Hz
        // range holds both expected answers: 220 Hz as played and 220 / 4 = 55 Hz two octaves
        // down.
        return EstimatePitchHz(std::span<const float>(out).subspan(22050), 30.0, 1000.0);
    };
    EXPECT_NEAR(pitch(1.0f), 220.0, 2.0);
    EXPECT_NEAR(pitch(0.0f), 55.0, 1.0);
}

TEST(MXRBlueBox, ASignalThatNeverCrossesTheTriggerStaysSilent)
{
    Model box;
    const auto out = box.Render(Sine(100.0, 1e-4, 8192));
    // The output must be exactly zero, so not even a trace of the input may leak through.
    EXPECT_EQ(Peak(out), 0.0);
}
