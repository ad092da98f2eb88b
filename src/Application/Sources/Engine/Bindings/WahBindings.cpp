// What each control of the stomp "wah" does to its model.

#include "Application/Sources/Catalogue/Rows/WahRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Wah/Wah.h"

namespace {
using namespace ModelBindings;
using namespace WahRows;
using Model = Vorn::Dorvek::FX::TWMO::Wah::Module;

// Auto works as on/off although it is a Knob row: 0.2 and 1 both give true.
constexpr RowBinding cRows[] = {
    Knob(kPedal, TW_SET(Wah(v))),
    Knob(kAuto, TW_SET(Auto(v != 0.0f))),
    TiltSwitch(kTilt),
    Bypass(kBypass),
    Stored(kMode),
};

// Shares the Wah setter with kPedal, so tilt and pedal overwrite each other's position.
void ApplyTilt(Proxy* proxy, float v)
{
    if (auto* m = ModelOf<Model>(proxy))
        m->Wah(v);
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{4}, cRows, {.tilt = &ApplyTilt})
