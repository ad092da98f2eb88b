/*
 * Checks a fuzz model from the inside out: the clipper and rectifier lookup tables first, then the
 * clipped dry path alone, then the rectified branch at full blend. The levels expected at Blend 0
 * are points of the clipper curve times a fixed gain, so a changed table also breaks the dry-path
 * test.
 */
#include "Dorvek/FX/TWMO/DravelGrister/TWMO_DravelGrister_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

using Model = RunningModel<DravelGrister::Module>;

TEST(DravelGrister, TablesPassTheirMeasuredPoints)
{
    // On this spacing entry 15 lies at x = -0.5, entry 45 at +0.5 and entry 60 at +1. The two
    // halves differ, so the curve is asymmetric.
    const auto& clip = DravelGrister::gcClipperTable(); // x = -1 + i/30
    EXPECT_FLOAT_EQ(clip[0], -1.0f);
    EXPECT_FLOAT_EQ(clip[2], -1.0f);
    EXPECT_NEAR(clip[15], -0.748f, 1e-6f);
    EXPECT_NEAR(clip[45], 0.685f, 1e-6f);
    EXPECT_NEAR(clip[60], 0.9715f, 1e-6f);
    for (std::size_t i = 1; i < clip.size(); ++i)
        ASSERT_GE(clip[i], clip[i - 1]) << i;

    const auto& rect = DravelGrister::gcRectifierTable(); // x = -1 + 2i/31
    struct Row {
        int index;
        float y;
    };
    for (const Row r : {Row{16, 0.0f}, Row{17, 0.0019f}, Row{18, 0.114f}, Row{19, 0.24f}, Row{23, 0.716f},
                        Row{26, 0.977f}, Row{29, 1.0f}, Row{31, 1.0f}}) {
        EXPECT_NEAR(rect[static_cast<std::size_t>(r.index)], r.y, 1e-6f) << r.index;
        // With 32 entries none falls on x = 0: entries 15 and 16 sit at -1/31 and +1/31. Entry 31
        // - i therefore mirrors entry i, which is what makes the rectifier full-wave.
        EXPECT_FLOAT_EQ(rect[static_cast<std::size_t>(31 - r.index)], rect[static_cast<std::size_t>(r.index)])
            << r.index;
    }
}

TEST(DravelGrister, BlendZeroGivesOnlyTheClippedDryPathAtMinusElevenDecibels)
{
    const float dry = 0.2818383f;
    struct Case {
        float atClipper, clipped;
    };
    for (const Case c : {Case{0.5f, 0.685f}, Case{-0.5f, -0.748f}, Case{1.0f, 0.9715f}, Case{-2.0f, -1.0f}}) {
        Model fuzz;
        fuzz->Blend(0.0f);
        fuzz->Sustain(1.0f);
        fuzz->Volume(1.0f);
        // Dividing by the input gain puts the listed value at the clipper: 0.5 becomes 0.685 there
        // and 0.685 * 0.2818 = 0.193 at the output. The -2 case lies outside the table and must
        // hold its end value.
        const auto out = fuzz.Render(Constant(256, c.atClipper / DravelGrister::Module::InputGain()));
        EXPECT_NEAR(out.back(), c.clipped * dry, 1e-5f) << c.atClipper;
    }
}

TEST(DravelGrister, FullBlendBringsInTheRectifiedOctave)
{
    // The full-wave rectifier turns a 200 Hz tone into its even harmonics: the sustain branch
    // is an octave up, the clipped dry path sits at the played pitch.
    auto octaveRatio = [](float blend) {
        Model fuzz;
        fuzz->Blend(blend);
        fuzz->Sustain(1.0f);
        fuzz->Volume(1.0f);
        const auto out = fuzz.Render(Sine(200.0, 0.2, 44100));
        const std::span<const float> tail(out.data() + 22050, 22050);
        return AmplitudeAt(tail, 400.0) / AmplitudeAt(tail, 200.0);
    };
    EXPECT_LT(octaveRatio(0.0f), 0.3);
    EXPECT_GT(octaveRatio(1.0f), 3.0);
}
