// What each control of the stomp "therattler" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaTremoloRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/BrekkaTremolo/BrekkaTremolo.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaTremoloRows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaTremolo::Module;

// The rate knob sets SpeedKnob, the model's knob-side speed, and sync is on for any non-zero
// value.
constexpr RowBinding cRows[] = {
    Knob(kRattlerRate, TW_SET(SpeedKnob(v))), Knob(kRattlerDepth, TW_SET(Depth(v))),
    Knob(kRattlerShape, TW_SET(Shape(v))),    Switch(kRattlerBpmSync, TW_SET(BPMSync(v != 0.0f))),
    TempoDivision(kRattlerBpmDivisions),      Bypass(kRattlerBypass),
};
} // namespace

// Tempo goes to SpeedBPM rather than SpeedKnob, so the two ways of setting the speed use separate
// model calls and must not be merged.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{44}, cRows, {.tempo = TW_TEMPO(SpeedBPM)})
