// What each control of the stomp "reverb" does to its model.

#include "Application/Sources/Catalogue/Rows/ReverbRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Reverb/Reverb.h"

namespace {
using namespace ModelBindings;
using namespace ReverbRows;
using Model = Vorn::Dorvek::FX::TWMO::Reverb::Module;

constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Mix(v))),
    Knob(kTone, TW_SET(Color(v))),
    Knob(kSwell, TW_SET(DecayTime(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{14}, cRows, {})
