// What each control of the stomp "corvanegate" does to its model.

#include "Application/Sources/Catalogue/Rows/MXRSmartGateRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWX/MXRSmartGate/MXRSmartGate.h"

namespace {
using namespace ModelBindings;
using namespace MXRSmartGateRows;
using Model = Vorn::Dorvek::FX::TWX::MXRSmartGate::Module;

// Controls a noise gate by its trigger level and a three-way mode, and reports its LED through the
// readout. The LED switch itself is only stored.
constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(TriggerLevel(v))),
    StoredSwitch(kLed),
    InSteps(Knob(
                kMode,
                +[](Proxy* proxy, float v) {
                    // Truncates, so 1.9 gives mode 1; 3 or a value that is not finite leaves the
                    // mode unchanged and never reaches the enum cast.
                    const int mode = WholeNumber(v).value_or(-1);
                    if (auto* m = ModelOf<Model>(proxy); m && mode >= 0 && mode <= 2)
                        m->Mode(static_cast<Model::ModeID>(mode));
                }),
            3),
    Bypass(kBypass),
};

float Readout(Proxy* proxy)
{
    auto* m = ModelOf<Model>(proxy);
    return m ? m->GateLed() : 0.0f;
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{27}, cRows, {.readout = &Readout})
