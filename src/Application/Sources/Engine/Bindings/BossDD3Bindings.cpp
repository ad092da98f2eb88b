// What each control of the stomp "corvanedelay" does to its model.

#include "Application/Sources/Catalogue/Rows/BossDD3Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/BossDD3/TWMO_BossDD3_Module.h"

namespace {
using namespace ModelBindings;
using namespace BossDD3Rows;
using Model = Vorn::Dorvek::FX::TWMO::BossDD3::Module;

// Any non-zero value turns tempo sync on. The sync row uses SwitchThenTempo, where "echojaunt"
// uses a plain Switch.
constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Level(v))),
    Knob(kTime, TW_SET(Delay(v))),
    Knob(kFeedback, TW_SET(Feedback(v))),
    TempoDivision(kBpmDivisions),
    Bypass(kBypass),
    SwitchThenTempo(kBpmSync, TW_SET(BPMSync(v != 0.0f))),
};
} // namespace

// The tempo entry names Delay, the same parameter the time knob sets. Stomp 32 is also a default
// in the corvane rows of ProductUI.cpp.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{32}, cRows, {.tempo = TW_TEMPO(Delay)})
