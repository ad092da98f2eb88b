// What each control of the stomp "flanger" does to its model.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Flanger/Flanger.h"

namespace {
using namespace ModelBindings;
using Model = Vorn::Dorvek::FX::TWMO::Flanger::Module;

enum Row : int {
    kLevel,
    kDepth,
    kRate,
    kFeedback,
    kBpmDivisions,
    kBypass,
    kBpmSync,
};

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

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{7}, cRows, {.tempo = TW_TEMPO(Rate), .rateTable = true})
