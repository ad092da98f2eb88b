// What each control of the amp "clean" does to its model.

#include "Application/Sources/Catalogue/Rows/OstrelReverbRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"

namespace {
using namespace ModelBindings;
using namespace OstrelReverbRows;
using Model = Vorn::Dorvek::FX::TWMO::OstrelReverb::Module;

// kKnob8 and kKnob9 are listed without a setter, unlike the Knob rows, so this table ties no model
// call to them.
constexpr RowBinding cRows[] = {
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMid, TW_SET(Mid(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kPresence, TW_SET(Presence(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Knob(kTremoloRate, TW_SET(TremoloSpeed(v))),
    Knob(kTremoloDepth, TW_SET(TremoloDepth(v))),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// Amps and stomps live in separate registries, so amp 0 does not clash with a stomp of the same
// index.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{0}, cRows, {})
