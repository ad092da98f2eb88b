// What each control of the stomp "bigpig" does to its model.

#include "Application/Sources/Catalogue/Rows/BigMuffPiRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/BigMuffPi/TWMO_BigMuffPi_Module.h"

namespace {
using namespace ModelBindings;
using namespace BigMuffPiRows;
using Model = Vorn::Dorvek::FX::TWMO::BigMuffPi::Module;

constexpr RowBinding cRows[] = {
    Knob(kPigSustain, TW_SET(Sustain(v))),
    Knob(kPigTone, TW_SET(Tone(v))),
    Knob(kPigVolume, TW_SET(Volume(v))),
    Bypass(kPigBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{34}, cRows, {})
