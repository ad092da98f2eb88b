// What each control of the amp "metal150" does to its model.

#include "Application/Sources/Catalogue/Rows/PeaveyRKT5150Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/PeaveyRKT5150/TWMO_PeaveyRKT5150_Amp.h"

namespace {
using namespace ModelBindings;
using namespace PeaveyRKT5150Rows;
using Model = Vorn::Dorvek::FX::TWMO::PeaveyRKT5150::Amp;

// Row and setter names differ in one place: kRow150Bottom drives the model's Presence. The pairing
// is made only by this table, so renaming a row leaves the setter it reaches unchanged.
constexpr RowBinding cRows[] = {
    Knob(kRow150Gain, TW_SET(Gain(v))),
    Knob(kRow150Bass, TW_SET(Bass(v))),
    Knob(kRow150Mid, TW_SET(Mid(v))),
    Knob(kRow150Treble, TW_SET(Treble(v))),
    Knob(kRow150Bottom, TW_SET(Presence(v))),
    Knob(kRow150Volume, TW_SET(Volume(v))),
    Bypass(kRow150Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// Index 16 has to stay below ProductCodes::kAmpCount to fit the amp registry.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{16}, cRows, {})
