// What each control of the stomp "limiter" does to its model.

#include "Application/Sources/Catalogue/Rows/LimiterRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Limiter/Limiter.h"

namespace {
using namespace ModelBindings;
using namespace LimiterRows;
using Model = Vorn::Dorvek::FX::TWMO::Limiter::Module;

constexpr RowBinding cRows[] = {
    Knob(kLimit, TW_SET(Limit(v))),
    Knob(kOut, TW_SET(Level(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{13}, cRows, {})
