// What each control of the amp "brekkakv50" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaKV50Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/BrekkaKV50/TWMO_BrekkaKV50_Amp.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaKV50Rows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaKV50::Amp;

// The drive control sets the model's Presence, not its gain, which has a row of its own. Matching
// the rows by name alone would connect the wrong parameter.
constexpr RowBinding cRows[] = {
    Knob(kKV50Volume, TW_SET(Volume(v))),
    Knob(kKV50Drive, TW_SET(Presence(v))),
    Knob(kKV50Bass, TW_SET(Bass(v))),
    Knob(kKV50Middle, TW_SET(Mid(v))),
    Knob(kKV50Treble, TW_SET(Treble(v))),
    Knob(kKV50Gain, TW_SET(Gain(v))),
    Bypass(kKV50Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// A trim number outside 0 to 2 makes the setter return false and the getter return no value,
// leaving the model untouched.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{20}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})
