#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
using Amp = RunningModel<AmpegSVTClassic::Module>;

// Gain of the running amp at a low level, relative to its flat setting: the clipper is
// made of straight segments around 0, so small signals keep their relative levels exactly.
double RelativeDb(void (*set)(AmpegSVTClassic::Module&, float), float knob, double hz)
{
    Amp flat, turned;
    set(*turned, knob);
    return GainDbAt(turned.Processor(), hz, 0.005) - GainDbAt(flat.Processor(), hz, 0.005);
}
} // namespace

TEST(AmpegSVTClassic, BassCutsTenAndBoostsTwelveDecibels)
{
    auto bass = [](AmpegSVTClassic::Module& m, float x) { m.Bass(x); };
    EXPECT_NEAR(RelativeDb(bass, 0.0f, 20.0), -10.0, 0.3);
    EXPECT_NEAR(RelativeDb(bass, 1.0f, 20.0), 12.0, 0.3);
    EXPECT_NEAR(RelativeDb(bass, 0.0f, 160.0), -5.0, 0.2);
    EXPECT_NEAR(RelativeDb(bass, 1.0f, 160.0), 6.0, 0.2);
    EXPECT_NEAR(RelativeDb(bass, 0.5f, 160.0), 0.0, 1e-3);
}

TEST(AmpegSVTClassic, MidCutsEighteenAndBoostsFourteenAtTheChosenCentre)
{
    auto mid = [](AmpegSVTClassic::Module& m, float x) { m.Mid(x); };
    // Centre 250 + 2650·0.25 = 912.5 Hz at the default frequency knob.
    EXPECT_NEAR(RelativeDb(mid, 0.0f, 912.5), -18.0, 0.2);
    EXPECT_NEAR(RelativeDb(mid, 1.0f, 912.5), 14.0, 0.2);
    auto midAtTop = [](AmpegSVTClassic::Module& m, float x) {
        m.Freq(1.0f);
        m.Mid(x);
    };
    Amp flatTop;
    flatTop->Freq(1.0f);
    Amp boosted;
    boosted->Freq(1.0f);
    boosted->Mid(1.0f);
    EXPECT_NEAR(GainDbAt(boosted.Processor(), 2900.0, 0.005) - GainDbAt(flatTop.Processor(), 2900.0, 0.005), 14.0, 0.2);
    EXPECT_NEAR(RelativeDb(midAtTop, 0.5f, 2900.0), 0.0, 0.05);
}

TEST(AmpegSVTClassic, TrebleCutsAndBoostsAboveItsCorner)
{
    auto treble = [](AmpegSVTClassic::Module& m, float x) { m.Treble(x); };
    EXPECT_LT(RelativeDb(treble, 0.0f, 12000.0), -15.0);
    EXPECT_GT(RelativeDb(treble, 1.0f, 12000.0), 12.0);
    EXPECT_NEAR(RelativeDb(treble, 0.0f, 100.0), 0.0, 0.5);
}

// Driven hard, the asymmetric curve meets the clamp on one side only; the note still leaves
// at the clamp's level, within the bound and without an offset.
TEST(AmpegSVTClassic, DrivenHardTheOutputStopsAtItsBoundWithoutDc)
{
    const double clampLevel = std::pow(10.0, -5.7 / 20.0);
    struct Drive {
        float gain;
        double frequency, amplitude;
    };
    for (const Drive d : {Drive{1.0f, 110.0, 4.0}, Drive{0.667f, 1000.0, 1.0}, Drive{0.667f, 110.0, 1.0}}) {
        SCOPED_TRACE(std::to_string(d.gain) + " gain, " + std::to_string(d.frequency) + " Hz");
        Amp amp;
        amp->Gain(d.gain);
        amp->Volume(1.0f);
        const auto out = amp.Render(Sine(d.frequency, d.amplitude, 44100));
        EXPECT_LE(Peak(out), AmpegSVTClassic::Module::OutputBound());
        const std::span<const float> settled = std::span<const float>(out).subspan(22050);
        EXPECT_NEAR(Rms(settled), clampLevel, 0.25 * clampLevel);
        double mean = 0.0;
        for (float v : settled)
            mean += v;
        EXPECT_LT(std::fabs(mean / static_cast<double>(settled.size())), 2e-4);
    }
}
