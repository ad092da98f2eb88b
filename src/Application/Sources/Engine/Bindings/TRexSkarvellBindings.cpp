// What each control of the stomp "trexskarvell" does to its model.

#include "Application/Sources/Catalogue/Rows/TRexSkarvellRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/TRexSkarvell/TWMO_TRexSkarvell_Module.h"

namespace {
using namespace ModelBindings;
using namespace TRexSkarvellRows;
using Model = Vorn::Dorvek::FX::TWMO::TRexSkarvell::Module;

// The two switches read their value differently. Voice is on for anything but 0, while BoostSwitch
// needs exactly 1, so 0.5 would turn the voice on and leave the boost off.
constexpr RowBinding cRows[] = {
    Knob(kGain, TW_SET(Gain(v))),
    Knob(kTone, TW_SET(Tone(v))),
    Knob(kMix, TW_SET(Mix(v))),
    Knob(kLevel, TW_SET(Level(v))),
    Bypass(kBypass),
    Switch(kVoice, TW_SET(Voice(v != 0.0f))),
    Knob(kBoost, TW_SET(Boost(v))),
    Switch(kBoostActive, TW_SET(BoostSwitch(v == 1.0f))),
};
} // namespace

// Boost's amount and its on/off state reach the model through separate setters.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{33}, cRows, {})
