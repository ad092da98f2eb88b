// What each control of the stomp "corvaneoctoblue" does to its model.

#include "Application/Sources/Catalogue/Rows/MXRBlueBoxRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MXRBlueBox/TWMO_MXRBlueBox_Module.h"

namespace {
using namespace ModelBindings;
using namespace MXRBlueBoxRows;
using Model = Vorn::Dorvek::FX::TWMO::MXRBlueBox::Module;

constexpr RowBinding cRows[] = {
    Knob(kBlueOutput, TW_SET(Level(v))),
    Knob(kBlueBlend, TW_SET(Blend(v))),
    Bypass(kBlueBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{29}, cRows, {})
