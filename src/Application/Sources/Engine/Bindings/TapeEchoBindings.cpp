// What each control of the stomp "dtapeecho" does to its model.

#include "Application/Sources/Catalogue/Rows/TapeEchoRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/TapeEcho/TWMO_TapeEcho_Module.h"

namespace {
using namespace ModelBindings;
using namespace TapeEchoRows;
using Model = Vorn::Dorvek::FX::TWMO::TapeEcho::Module;

// BPMSync receives true for any nonzero value. The wow and sync rows use the ThenTempo forms,
// while kTime is a plain knob on Delay.
constexpr RowBinding cRows[] = {
    Knob(kEchoLevel, TW_SET(Level(v))),
    Knob(kTime, TW_SET(Delay(v))),
    Knob(kFeedback, TW_SET(Feedback(v))),
    Knob(kBrightness, TW_SET(Brightness(v))),
    KnobThenTempo(kWowFlutter, TW_SET(Wow(v))),
    TempoDivision(kDivisions),
    Bypass(kBypass),
    SwitchThenTempo(kBpmSync, TW_SET(BPMSync(v != 0.0f))),
};
} // namespace

// The tempo hook names Delay, the setter the kTime knob also uses, so both write the same model
// parameter.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{19}, cRows, {.tempo = TW_TEMPO(Delay)})
