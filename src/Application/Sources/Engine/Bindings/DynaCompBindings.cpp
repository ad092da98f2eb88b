// What each control of the stomp "compressor" does to its model.

#include "Application/Sources/Catalogue/Rows/DynaCompRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DynaComp/DynaComp.h"

namespace {
using namespace ModelBindings;
using namespace DynaCompRows;
using Model = Vorn::Dorvek::FX::TWMO::DynaComp::Module;

constexpr RowBinding cRows[] = {
    Knob(kOutput, TW_SET(Level(v))),
    Knob(kSensitivity, TW_SET(Compression(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{12}, cRows, {})
