// What each control of the amp "vtorel" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelVantorelRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"

namespace {
using namespace ModelBindings;
using namespace DravelVantorelRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelVantorel::Module;

// Both gain stages, the tone controls, volume and reverb each have a setter on the model. Rows 7
// to 9 are remembered but change no sound; they hold the places between the reverb at 6 and the
// bypass at 10.
constexpr RowBinding cRows[] = {
    Knob(kGain1, TW_SET(Gain1(v))),
    Knob(kGain2, TW_SET(Gain2(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMiddle, TW_SET(Mid(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Stored(kKnob7),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{6}, cRows, {})
