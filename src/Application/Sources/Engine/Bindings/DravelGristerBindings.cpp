// What each control of the stomp "dgrister" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelGristerRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelGrister/TWMO_DravelGrister_Module.h"

namespace {
using namespace ModelBindings;
using namespace DravelGristerRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelGrister::Module;

// Four knobs pass their mapped values straight to the model. The tone boost is a two-state row
// whose setter gets true for any value but 0, so 0.5 already turns it on.
constexpr RowBinding cRows[] = {
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kSustain, TW_SET(Sustain(v))),
    Knob(kBlend, TW_SET(Blend(v))),
    Knob(kTone, TW_SET(Tone(v))),
    Switch(kToneBoost, TW_SET(ToneOn(v != 0.0f))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{17}, cRows, {})
