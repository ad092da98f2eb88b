// What each control of the stomp "graphicEQ" does to its model.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/GraphicEq/GraphicEq.h"

namespace {
using namespace ModelBindings;
using Model = Vorn::Dorvek::FX::TWMO::GraphicEq::Module;

enum Row : int {
    kRow100Hz,
    kRow300Hz,
    kRow800Hz,
    kRow16kHz,
    kRow32kHz,
    kRow64kHz,
    kGain,
    kBypass,
};

constexpr RowBinding cRows[] = {
    Knob(kRow100Hz, TW_SET(BandGain(0, v))), Knob(kRow300Hz, TW_SET(BandGain(1, v))),
    Knob(kRow800Hz, TW_SET(BandGain(2, v))), Knob(kRow16kHz, TW_SET(BandGain(3, v))),
    Knob(kRow32kHz, TW_SET(BandGain(4, v))), Knob(kRow64kHz, TW_SET(BandGain(5, v))),
    Knob(kGain, TW_SET(MasterLevel(v))),     Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{16}, cRows, {})
