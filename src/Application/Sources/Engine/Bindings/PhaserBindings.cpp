// What each control of the stomp "phazer" does to its model.

#include "Application/Sources/Catalogue/Rows/PhaserRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Phaser/Phaser.h"

namespace {
using namespace ModelBindings;
using namespace PhaserRows;
using Model = Vorn::Dorvek::FX::TWMO::Phaser::Module;

constexpr RowBinding cRows[] = {
    Knob(kSpeed, TW_SET(Speed(v))),
    TempoDivision(kBpmDivisions),
    Bypass(kBypass),
    SwitchThenTempo(kBpmSync, TW_SET(BPMSync(v != 0.0f))),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{8}, cRows, {.tempo = TW_TEMPO(Speed), .rateTable = true})
