// What each control of the amp "metalw" does to its model.

#include "Application/Sources/Catalogue/Rows/RandallWarheadRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"

namespace {
using namespace ModelBindings;
using namespace RandallWarheadRows;
using Model = Vorn::Dorvek::FX::TWMO::RandallWarhead::Amp;

// The first argument of GEq is a zero-based band number that runs on across the whole table, from
// 0 at kWEQ65Hz to 8 at kWEQ16KHz. The bypass, cabinet and microphone rows sit between bands 4 and
// 5 without breaking the count, so kWEQ2KHz continues with 5.
constexpr RowBinding cRows[] = {
    Knob(kWGain, TW_SET(Gain(v))),
    Knob(kWBass, TW_SET(Bass(v))),
    Knob(kWMidLevel, TW_SET(Mid(v))),
    Knob(kWFrequency, TW_SET(MidFrequency(v))),
    Knob(kWTreble, TW_SET(Treble(v))),
    Knob(kWVolume, TW_SET(Volume(v))),
    Knob(kWEQ65Hz, TW_SET(GEq(0, v))),
    Knob(kWEQ125Hz, TW_SET(GEq(1, v))),
    Knob(kWEQ250Hz, TW_SET(GEq(2, v))),
    Knob(kWEQ500Hz, TW_SET(GEq(3, v))),
    Knob(kWEQ1KHz, TW_SET(GEq(4, v))),
    Bypass(kWBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
    Knob(kWEQ2KHz, TW_SET(GEq(5, v))),
    Knob(kWEQ4KHz, TW_SET(GEq(6, v))),
    Knob(kWEQ8KHz, TW_SET(GEq(7, v))),
    Knob(kWEQ16KHz, TW_SET(GEq(8, v))),
};
} // namespace

// Nothing beyond the rows is supplied: no tempo, tilt or readout hook.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{17}, cRows, {})
