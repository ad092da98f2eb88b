// What each control of the stomp "fuzz" does to its model.

#include "Application/Sources/Catalogue/Rows/FuzzRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Fuzz/Fuzz.h"

namespace {
using namespace ModelBindings;
using namespace FuzzRows;
using Model = Vorn::Dorvek::FX::TWMO::Fuzz::Module;

constexpr RowBinding cRows[] = {
    Knob(kDrive, TW_SET(Drive(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{1}, cRows, {})
