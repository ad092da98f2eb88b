// What each control of the stomp "corvanedistwah" does to its model.

#include "Application/Sources/Catalogue/Rows/DunlopCWRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DunlopCW/TWMO_DunlopCW_Module.h"

namespace {
using namespace ModelBindings;
using namespace DunlopCWRows;
using Model = Vorn::Dorvek::FX::TWMO::DunlopCW::Module;

// The wah position has two sources, the pedal knob and the tilt response, and both write the same
// Wah setter, so the later call wins.
constexpr RowBinding cRows[] = {
    Knob(kPedal, TW_SET(Wah(v))),
    Knob(kGain, TW_SET(Distortion(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kAuto, TW_SET(Auto(v != 0.0f))),
    TiltSwitch(kTilt),
    Bypass(kBypass),
    Switch(kDistBypass, TW_SET(DistOn(v != 0.0f))),
    Stored(kMode),
};

// Scales the tilt linearly: 0 gives 1, 0.5 gives 5.5 and 1 gives 10.
void ApplyTilt(Proxy* proxy, float v)
{
    if (auto* m = ModelOf<Model>(proxy))
        m->Wah(9.0f * v + 1.0f);
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{28}, cRows, {.tilt = &ApplyTilt})
