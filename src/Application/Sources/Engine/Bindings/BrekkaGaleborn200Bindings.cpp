// What each control of the amp "brekkagaleborn200" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaGaleborn200Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaGaleborn200Rows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200::Amp;

// Gain and volume exist twice, as Gain1 with Volume1 and Gain2 with Volume2, while tone, shape,
// reverb and attenuation have one setter each. The first pair's controls carry no number, so check
// the setter when editing. The channel switch passes its integer index on as it is, with no
// comparison or clamping here.
constexpr RowBinding cRows[] = {
    Knob(kGaleborn200Gain, TW_SET(Gain1(v))),
    Knob(kGaleborn200Volume, TW_SET(Volume1(v))),
    Knob(kGaleborn200Treble, TW_SET(Treble(v))),
    Knob(kGaleborn200Middle, TW_SET(Mid(v))),
    Knob(kGaleborn200Bass, TW_SET(Bass(v))),
    Knob(kGaleborn200Gain2, TW_SET(Gain2(v))),
    Knob(kGaleborn200Volume2, TW_SET(Volume2(v))),
    Knob(kGaleborn200Shape, TW_SET(Shape(v))),
    Knob(kGaleborn200Reverb, TW_SET(ReverbLevel(v))),
    Knob(kGaleborn200Atten, TW_SET(Atten(v))),
    Switch(kGaleborn200Channel, TW_SET_INDEX(Channel(i))),
    Bypass(kGaleborn200Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// Both trim functions belong together: one writes and the other reads the same trim number.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{22}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})
