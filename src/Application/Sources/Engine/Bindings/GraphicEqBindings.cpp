// What each control of the stomp "graphicEQ" does to its model.

#include "Application/Sources/Catalogue/Rows/GraphicEqRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/GraphicEq/GraphicEq.h"

namespace {
using namespace ModelBindings;
using namespace GraphicEqRows;
using Model = Vorn::Dorvek::FX::TWMO::GraphicEq::Module;

// Sends six band gains and a master level to the equaliser. The band number passed to BandGain
// equals the row number, 0 to 5, so inserting or moving a band row means renumbering both. Read
// each line left to right.
constexpr RowBinding cRows[] = {
    Knob(kRow100Hz, TW_SET(BandGain(0, v))), Knob(kRow300Hz, TW_SET(BandGain(1, v))),
    Knob(kRow800Hz, TW_SET(BandGain(2, v))), Knob(kRow16kHz, TW_SET(BandGain(3, v))),
    Knob(kRow32kHz, TW_SET(BandGain(4, v))), Knob(kRow64kHz, TW_SET(BandGain(5, v))),
    Knob(kGain, TW_SET(MasterLevel(v))),     Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{16}, cRows, {})
