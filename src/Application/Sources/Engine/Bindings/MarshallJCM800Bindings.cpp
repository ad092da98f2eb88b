// What each control of the amp "lead" does to its model.

#include "Application/Sources/Catalogue/Rows/MarshallJCM800Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"

namespace {
using namespace ModelBindings;
using namespace MarshallJCM800Rows;
using Model = Vorn::Dorvek::FX::TWMO::MarshallJCM800::Module;

// Each of the first seven rows passes its mapped value to one setter of the amp model. The three
// stored rows after them call nothing but still count in the row order check, so removing one
// would stop the build.
constexpr RowBinding cRows[] = {
    Knob(kGain, TW_SET(Gain(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMid, TW_SET(Mid(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kPresence, TW_SET(Presence(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Stored(kKnob7),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{2}, cRows, {})
