// What each control of the stomp "flanger" does to its model.

#include "Application/Sources/Catalogue/Rows/FlangerRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Flanger/Flanger.h"

namespace {
using namespace ModelBindings;
using namespace FlangerRows;
using Model = Vorn::Dorvek::FX::TWMO::Flanger::Module;

// The flanger's rate can come from its knob or from the tempo, through two overloads of Rate.
// Switching sync sets the flag before the tempo is re-applied.
constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Level(v))),
    Knob(kDepth, TW_SET(Depth(v))),
    Knob(kRate, TW_SET(Rate(v))),
    Knob(kFeedback, TW_SET(Feedback(v))),
    TempoDivision(kBpmDivisions),
    Bypass(kBypass),
    SwitchThenTempo(kBpmSync, TW_SET(BPMSync(v != 0.0f))),
};
} // namespace

// A rate is wanted here, not a delay time, hence the reversed table.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{7}, cRows, {.tempo = TW_TEMPO(Rate), .rateTable = true})
