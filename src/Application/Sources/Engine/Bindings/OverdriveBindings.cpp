// What each control of the stomp "overdrive" does to its model.

#include "Application/Sources/Catalogue/Rows/OverdriveRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Overdrive/Overdrive.h"

namespace {
using namespace ModelBindings;
using namespace OverdriveRows;
using Model = Vorn::Dorvek::FX::TWMO::Overdrive::Module;

constexpr RowBinding cRows[] = {
    Knob(kTone, TW_SET(Tone(v))),
    Knob(kGain, TW_SET(Gain(v))),
    Knob(kLevel, TW_SET(Level(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{3}, cRows, {})
