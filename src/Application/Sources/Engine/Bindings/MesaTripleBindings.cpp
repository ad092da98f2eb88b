// What each control of the amp "metal" does to its model.

#include "Application/Sources/Catalogue/Rows/MesaTripleRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"

namespace {
using namespace ModelBindings;
using namespace MesaTripleRows;
using Model = Vorn::Dorvek::FX::TWMO::MesaTriple::Module;

constexpr RowBinding cRows[] = {
    Knob(kGain, TW_SET(Gain(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMid, TW_SET(Mid(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kPresence, TW_SET(Presence(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Stored(kKnob7),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{3}, cRows, {})
