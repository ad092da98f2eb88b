// What each control of the stomp "wharmonator" does to its model.

#include "Application/Sources/Catalogue/Rows/VoiceWhammyRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperWhammy.h"

namespace {
using namespace ModelBindings;
using namespace VoiceWhammyRows;
using Model = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperWhammy;

// Pedal has two sources, this kPedal knob and ApplyTilt below. kMode and kMode4 have no setter
// here, while bend and harmony are chosen by index.
constexpr RowBinding cRows[] = {
    Knob(kPedal, TW_SET(Pedal(v))),
    Knob(kBend, TW_SET_INDEX(ModeBend(i))),
    Knob(kHarm, TW_SET_INDEX(ModeHarm(i))),
    Stored(kMode),
    StoredSwitch(kMode4),
    TiltSwitch(kTilt),
    Bypass(kBypass),
};

// Writes the same parameter as the kPedal knob, so the later of the two calls decides the
// position.
void ApplyTilt(Proxy* proxy, float v)
{
    if (auto* m = ModelOf<Model>(proxy))
        m->Pedal(v);
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{40}, cRows, {.tilt = &ApplyTilt})
