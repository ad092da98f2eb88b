// What each control of the stomp "corvanebooster" does to its model.

#include "Application/Sources/Catalogue/Rows/BoosterRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Booster/Booster.h"

namespace {
using namespace ModelBindings;
using namespace BoosterRows;
using Model = Vorn::Dorvek::FX::TWMO::Booster::Module;

constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Gain(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{30}, cRows, {})
