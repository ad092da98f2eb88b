// What each control of the amp "bass" does to its model.

#include "Application/Sources/Catalogue/Rows/AmpegSVTClassicRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"

namespace {
using namespace ModelBindings;
using namespace AmpegSVTClassicRows;
using Model = Vorn::Dorvek::FX::TWMO::AmpegSVTClassic::Module;

// Frequency passes its float value straight to the model, where "ampegb15r" converts it to an
// index first. The four Stored rows name no setter, so turning those knobs has no model call in
// this table.
constexpr RowBinding cRows[] = {
    Knob(kGain, TW_SET(Gain(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMid, TW_SET(Mid(v))),
    Knob(kFrequency, TW_SET(Freq(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Stored(kKnob6),
    Stored(kKnob7),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// The rows are registered for amp 4, with no trim functions.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{4}, cRows, {})
