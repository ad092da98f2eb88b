// What each control of the amp "metalw" does to its model.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/RandallWarhead/TWMO_RandallWarhead_Amp.h"

namespace {
using namespace ModelBindings;
using Model = Vorn::Dorvek::FX::TWMO::RandallWarhead::Amp;

enum Row : int {
    kWGain,
    kWBass,
    kWMidLevel,
    kWFrequency,
    kWTreble,
    kWVolume,
    kWEQ65Hz,
    kWEQ125Hz,
    kWEQ250Hz,
    kWEQ500Hz,
    kWEQ1KHz,
    kWBypass,
    kCabModel,
    kMicModel,
    kWEQ2KHz,
    kWEQ4KHz,
    kWEQ8KHz,
    kWEQ16KHz,
};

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

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{17}, cRows, {})
