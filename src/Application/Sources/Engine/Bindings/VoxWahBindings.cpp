// What each control of the stomp "wah46" does to its model.

#include "Application/Sources/Catalogue/Rows/VoxWahRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWX/VoxWah/TWX_VoxWah_Module.h"

namespace {
using namespace ModelBindings;
using namespace VoxWahRows;
using Model = Vorn::Dorvek::FX::TWX::VoxWah::Module;

// kRow46Auto is a Knob row, yet its setter receives a bool: 0 gives false and any other value
// true.
constexpr RowBinding cRows[] = {
    Knob(kRow46Pedal, TW_SET(Wah(v))),
    Knob(kRow46Auto, TW_SET(Auto(v != 0.0f))),
    TiltSwitch(kRow46Tilt),
    Bypass(kRow46Bypass),
    Stored(kRow46Mode),
};

// Tilt writes the Wah position that kRow46Pedal also writes, and does nothing when the model is
// absent.
void ApplyTilt(Proxy* proxy, float v)
{
    if (auto* m = ModelOf<Model>(proxy))
        m->Wah(v);
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{39}, cRows, {.tilt = &ApplyTilt})
