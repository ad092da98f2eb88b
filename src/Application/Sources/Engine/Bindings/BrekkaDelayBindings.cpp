// What each control of the stomp "echojaunt" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaDelayRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/BrekkaDelay/TWMO_BrekkaDelay_Module.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaDelayRows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaDelay::Module;

// Time goes to the model's Delay, and sync is on for any non-zero value. The division row names no
// setter here, only its control.
constexpr RowBinding cRows[] = {
    Knob(kJauntTime, TW_SET(Delay(v))),
    Knob(kJauntLevel, TW_SET(Level(v))),
    Knob(kJauntFeedback, TW_SET(Feedback(v))),
    Knob(kJauntTone, TW_SET(Tone(v))),
    Switch(kJauntBpmSync, TW_SET(BPMSync(v != 0.0f))),
    TempoDivision(kJauntBpmDivisions),
    Bypass(kJauntBypass),
};
} // namespace

// The tempo entry and the time knob both address Delay, so they act on one parameter.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{42}, cRows, {.tempo = TW_TEMPO(Delay)})
