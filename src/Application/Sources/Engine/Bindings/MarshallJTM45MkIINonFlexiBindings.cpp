// What each control of the amp "tmgold" does to its model.

#include "Application/Sources/Catalogue/Rows/MarshallJTM45MkIINonFlexiRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MarshallJTM45MkIINonFlexi/TWMO_MarshallJTM45MkIINonFlexi_Amp.h"

namespace {
using namespace ModelBindings;
using namespace MarshallJTM45MkIINonFlexiRows;
using Model = Vorn::Dorvek::FX::TWMO::MarshallJTM45MkIINonFlexi::Amp;

// Sets the tone controls and two separate gains, GainB from the high treble row and GainN from the
// normal row.
constexpr RowBinding cRows[] = {
    Knob(kGoldPresence, TW_SET(Presence(v))),
    Knob(kGoldBass, TW_SET(Bass(v))),
    Knob(kGoldMid, TW_SET(Mid(v))),
    Knob(kGoldTreble, TW_SET(Treble(v))),
    Knob(kGoldHighTreble, TW_SET(GainB(v))),
    Knob(kGoldNormal, TW_SET(GainN(v))),
    Switch(kGoldChannel, TW_SET(Channel(v == 0.0f ? 1 : 0))),
    Bypass(kGoldBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{15}, cRows, {})
