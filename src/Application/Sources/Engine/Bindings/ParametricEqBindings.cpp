// What each control of the stomp "paraEQ" does to its model.

#include "Application/Sources/Catalogue/Rows/ParametricEqRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"

namespace {
using namespace ModelBindings;
using namespace ParametricEqRows;
using Model = Vorn::Dorvek::FX::TWMO::ParametricEq::Module;

constexpr RowBinding cRows[] = {
    Knob(kGain, TW_SET(Gain(v))),      Knob(kFreq, TW_SET(F(v))), Knob(kQ, TW_SET(Q(v))),
    Knob(kOutLevel, TW_SET(Level(v))), Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{15}, cRows, {})
