// What each control of the stomp "xflanger" does to its model.

#include "Application/Sources/Catalogue/Rows/MXR117FlangerRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MXR117Flanger/TWMO_MXR117Flanger_Module.h"

namespace {
using namespace ModelBindings;
using namespace MXR117FlangerRows;
using Model = Vorn::Dorvek::FX::TWMO::MXR117Flanger::Module;

constexpr RowBinding cRows[] = {
    Knob(kManual, TW_SET(Manual(v))),
    Knob(kWidth, TW_SET(Depth(v))),
    Knob(kSpeed, TW_SET(Rate(v))),
    Knob(kRegen, TW_SET(Regen(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{41}, cRows, {})
