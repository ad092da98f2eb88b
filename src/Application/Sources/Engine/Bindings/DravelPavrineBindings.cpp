// What each control of the amp "tmdual" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelPavrineRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"

namespace {
using namespace ModelBindings;
using namespace DravelPavrineRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelPavrine::Amp;

// Maps the amp's controls to its model, with the volume row driving Gain. Bright turns on only
// when the value is exactly 1, so 0.5 leaves it off. There are no store-only rows here, so bypass
// is row 8.
constexpr RowBinding cRows[] = {
    Knob(kDualVolume, TW_SET(Gain(v))),
    Knob(kDualTreble, TW_SET(Treble(v))),
    Knob(kDualMid, TW_SET(Mid(v))),
    Knob(kDualBass, TW_SET(Bass(v))),
    Knob(kDualReverb, TW_SET(Reverb(v))),
    Knob(kDualSpeed, TW_SET(Speed(v))),
    Knob(kDualIntensity, TW_SET(Intensity(v))),
    Switch(kDualBright, TW_SET(Bright(v == 1.0f))),
    Bypass(kDualBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{14}, cRows, {})
