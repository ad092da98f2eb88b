// What each control of the amp "corvanemarshalljcm" does to its model.

#include "Application/Sources/Catalogue/Rows/MarshallJCM2555Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"

namespace {
using namespace ModelBindings;
using namespace MarshallJCM2555Rows;
using Model = Vorn::Dorvek::FX::TWMO::MarshallJCM2555::Module;

// Feeds a two-channel amp that has a lead master beside its overall master. The channel row is a
// flag and not an index: any value but 0 selects the lead channel. Rows 8 and 9 are only stored,
// which leaves bypass at 10.
constexpr RowBinding cRows[] = {
    Knob(kCorvaneGain, TW_SET(Gain(v))),
    Knob(kCorvaneBass, TW_SET(Bass(v))),
    Knob(kCorvaneMiddle, TW_SET(Mid(v))),
    Knob(kCorvaneTreble, TW_SET(Treble(v))),
    Knob(kCorvanePresence, TW_SET(Presence(v))),
    Knob(kCorvaneLeadMaster, TW_SET(LeadMaster(v))),
    Knob(kCorvaneMaster, TW_SET(Master(v))),
    Switch(kCorvaneChannel, TW_SET(Lead(v != 0.0f))),
    Stored(kCorvaneKnob8),
    Stored(kCorvaneKnob9),
    Bypass(kCorvaneBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{11}, cRows, {})
