// What each control of the stomp "doverdrive" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelOverdriveRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelOverdrive/DravelOverdrive.h"

namespace {
using namespace ModelBindings;
using namespace DravelOverdriveRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelOverdrive::Module;

constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Level(v))),
    Knob(kTone, TW_SET(Tone(v))),
    Knob(kDistortion, TW_SET(Gain(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{18}, cRows, {})
