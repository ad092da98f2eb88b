// What each control of the amp "corvanemarshallafd" does to its model.

#include "Application/Sources/Catalogue/Rows/MarshallAFD100Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MarshallAFD100/TWMO_MarshallAFD100_Amp.h"

namespace {
using namespace ModelBindings;
using namespace MarshallAFD100Rows;
using Model = Vorn::Dorvek::FX::TWMO::MarshallAFD100::Amp;

// Six knobs and a channel switch work on the amp model, with the master row setting Volume. The
// AFD row passes a truncated whole number to Channel, so 1.7 selects 1 and a NaN is ignored. Rows
// 7 to 9 are only stored.
constexpr RowBinding cRows[] = {
    Knob(kRow100Gain, TW_SET(Gain(v))),
    Knob(kRow100Bass, TW_SET(Bass(v))),
    Knob(kRow100Middle, TW_SET(Mid(v))),
    Knob(kRow100Treble, TW_SET(Treble(v))),
    Knob(kRow100Presence, TW_SET(Presence(v))),
    Knob(kRow100Master, TW_SET(Volume(v))),
    Switch(kRow100AFD, TW_SET_INDEX(Channel(i))),
    Stored(kRow100Knob7),
    Stored(kRow100Knob8),
    Stored(kRow100Knob9),
    Bypass(kRow100Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{10}, cRows, {})
