// What each control of the amp "59lmark" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelLowmark59Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"

namespace {
using namespace ModelBindings;
using namespace DravelLowmark59Rows;
using Model = Vorn::Dorvek::FX::TWMO::DravelLowmark59::Module;

// Five tone and level knobs act on the amp model, while rows 5 to 9 only keep their positions.
// Adding a control to one of those means changing its entry in place, as the entries must stay in
// row order.
constexpr RowBinding cRows[] = {
    Knob(kPresence, TW_SET(Presence(v))),
    Knob(kMiddle, TW_SET(Mid(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kVolume, TW_SET(Volume(v))),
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

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{8}, cRows, {})
