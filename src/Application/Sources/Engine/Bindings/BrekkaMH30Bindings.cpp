// What each control of the amp "brekkamh30" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaMH30Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/BrekkaMH30/TWMO_BrekkaMH30_Amp.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaMH30Rows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaMH30::Amp;

// Five knobs pass their values on unscaled; the cabinet and microphone rows name only a control
// and no setter of this Model.
constexpr RowBinding cRows[] = {
    Knob(kMH30Gain, TW_SET(Gain(v))),
    Knob(kMH30Bass, TW_SET(Bass(v))),
    Knob(kMH30Middle, TW_SET(Mid(v))),
    Knob(kMH30Treble, TW_SET(Treble(v))),
    Knob(kMH30Volume, TW_SET(Volume(v))),
    Bypass(kMH30Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// Each trim call finds the model from its Proxy and gives up if that yields null.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{19}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})
