// What each control of the stomp "chorus" does to its model.

#include "Application/Sources/Catalogue/Rows/ChorusRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Chorus/Chorus.h"

namespace {
using namespace ModelBindings;
using namespace ChorusRows;
using Model = Vorn::Dorvek::FX::TWMO::Chorus::Module;

constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Level(v))),
    Knob(kDepth, TW_SET(Depth(v))),
    Knob(kRate, TW_SET(Rate(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{6}, cRows, {})
