// What each control of the stomp "delay" does to its model.

#include "Application/Sources/Catalogue/Rows/DelayRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"

namespace {
using namespace ModelBindings;
using namespace DelayRows;
using Model = Vorn::Dorvek::FX::TWMO::Delay::Module;

// Ties the delay's rows to its setters and to the tempo. Moving the sync row calls BPMSync first
// and re-applies the tempo after it, so the tempo arrives with the new sync state already set.
constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Level(v))),
    Knob(kTime, TW_SET(Delay(v))),
    Knob(kFeedback, TW_SET(Feedback(v))),
    TempoDivision(kBpmDivisions),
    Bypass(kBypass),
    SwitchThenTempo(kBpmSync, TW_SET(BPMSync(v != 0.0f))),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{0}, cRows, {.tempo = TW_TEMPO(Delay)})
