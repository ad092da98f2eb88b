// What each control of the amp "wlark" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelWrenLarkRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"

namespace {
using namespace ModelBindings;
using namespace DravelWrenLarkRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelWrenLark::Module;

// Just two controls reach this amp's model, tone and volume. The eight store-only entries fill
// rows 2 to 9, so that bypass, cabinet and microphone match their row numbers 10 to 12 and the
// table compiles.
constexpr RowBinding cRows[] = {
    Knob(kTone, TW_SET(Tone(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Stored(kKnob2),
    Stored(kKnob3),
    Stored(kKnob4),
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

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{7}, cRows, {})
