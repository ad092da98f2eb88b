// What each control of the amp "crunch" does to its model.

#include "Application/Sources/Catalogue/Rows/VoxAC30Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

namespace {
using namespace ModelBindings;
using namespace VoxAC30Rows;
using Model = Vorn::Dorvek::FX::TWMO::VoxAC30::Module;

// Five knobs drive the model. kKnob5 to kKnob9 are Stored rows with no setter, so giving one of
// them an effect means replacing its row with a Knob that names a setter.
constexpr RowBinding cRows[] = {
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kTone, TW_SET(Tone(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Stored(kKnob5),
    Stored(kKnob6),
    Stored(kKnob7),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// Amp 1 takes a single slot in the amp registry.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{1}, cRows, {})
