// The three first-order drive pedals share one signal path with different constants.

#include "Dorvek/FX/TWMO/Distortion/Distortion.h"
#include "Dorvek/FX/TWMO/DravelOverdrive/DravelOverdrive.h"
#include "Dorvek/FX/TWMO/Overdrive/Overdrive.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vorn::Dorvek::FX::TWMO;
using TestSupport::RunningModel;

namespace {

template <class Model>
struct DriveCase {
    using Type = Model;
    double maxDriveDb;
    double probeHz; // well inside the pass band of high-pass and tone low-pass at tone 1
};

template <class Model>
void ExpectDriveRangeAndClipBound(const DriveCase<Model>& c, const char* name)
{
    SCOPED_TRACE(name);
    // Small signal: the drive knob adds its full range of gain, linearly.
    auto smallSignalGain = [&](float gain) {
        RunningModel<Model> rig;
        rig->Tone(1.0f);
        rig->Level(1.0f);
        rig->Gain(gain);
        return rig.GainDbAt(c.probeHz, 1e-4);
    };
    EXPECT_NEAR(smallSignalGain(1.0f) - smallSignalGain(0.0f), c.maxDriveDb, 0.05);

    // Driven hard: the clip at ±1, a first-order low-pass and the 0.473 level keep every
    // sample within ±0.473. (Only while the low-pass corner stays below about 14 kHz: above
    // that its bilinear pole turns negative and the step response rings past the clip.)
    RunningModel<Model> rig;
    rig->Gain(1.0f);
    rig->Tone(0.5f);
    rig->Level(1.0f);
    const auto out = rig.Render(TestSupport::SineSweep(60.0, 8000.0, 1.0, 44100));
    EXPECT_LE(TestSupport::Peak(out), 0.473 + 1e-6);
    EXPECT_GT(TestSupport::Peak(out), 0.45);
}

} // namespace

TEST(FirstOrderDrive, DriveRangeAndOutputBound)
{
    ExpectDriveRangeAndClipBound(DriveCase<Distortion::Module>{45.0, 1000.0}, "Distortion");
    ExpectDriveRangeAndClipBound(DriveCase<Overdrive::Module>{38.0, 1800.0}, "Overdrive");
    ExpectDriveRangeAndClipBound(DriveCase<DravelOverdrive::Module>{40.0, 1200.0}, "DravelOverdrive");
}

TEST(FirstOrderDrive, LevelKnobIsQuadratic)
{
    RunningModel<Overdrive::Module> rig;
    rig->Tone(1.0f);
    rig->Level(1.0f);
    const double full = rig.GainDbAt(1800.0, 1e-3);
    rig->Level(0.5f);
    EXPECT_NEAR(rig.GainDbAt(1800.0, 1e-3) - full, 20.0 * std::log10(0.25), 0.01);
}

TEST(Distortion, CharacterRaisesTheHighPassFrom40To800Hz)
{
    auto gainAt = [](float character, double hz) {
        RunningModel<Distortion::Module> rig;
        rig->Tone(1.0f);
        rig->Level(1.0f);
        rig->Character(character);
        return rig.GainDbAt(hz, 1e-3);
    };
    // A first-order high-pass is 3 dB down at its corner and nearly flat a decade above.
    EXPECT_NEAR(gainAt(0.0f, 40.0) - gainAt(0.0f, 1000.0), -3.0, 0.1);
    EXPECT_NEAR(gainAt(1.0f, 800.0) - gainAt(0.0f, 800.0), -3.0, 0.1);
}

TEST(Overdrive, ToneMovesTheLowPassCorner)
{
    auto gainAt = [](float tone, double hz) {
        RunningModel<Overdrive::Module> rig;
        rig->Level(1.0f);
        rig->Tone(tone);
        return rig.GainDbAt(hz, 1e-3);
    };
    // At 5 kHz the tone low-pass at 450 Hz (tone 0) cuts far more than the one at 3 kHz.
    EXPECT_LT(gainAt(0.0f, 5000.0), gainAt(1.0f, 5000.0) - 12.0);
}
