// What each control of the amp "65morvalerev" does to its model.

#include "Application/Sources/Catalogue/Rows/Dravel65MorvaleReverbRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"

namespace {
using namespace ModelBindings;
using namespace Dravel65MorvaleReverbRows;
using Model = Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb::Module;

// Six knobs reach the amp model. Rows 6 to 9 call nothing, yet they need their entries: the
// registration's static_assert wants entry i to describe row i, and these four put bypass, cabinet
// and microphone at 10, 11 and 12.
constexpr RowBinding cRows[] = {
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Knob(kSpeed, TW_SET(Speed(v))),
    Knob(kIntensity, TW_SET(Intensity(v))),
    Stored(kKnob6),
    Stored(kKnob7),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{9}, cRows, {})
