// What each control of the stomp "dphaser" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelPhaserRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelPhaser/DravelPhaser.h"

namespace {
using namespace ModelBindings;
using namespace DravelPhaserRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelPhaser::Module;

// Three knobs and a bypass control the phaser, whose current LFO value can be polled through the
// readout.
constexpr RowBinding cRows[] = {
    Knob(kIntensity, TW_SET(Int(v))),
    Knob(kFreqRange, TW_SET(Freq(v))),
    Knob(kSpeedDial, TW_SET(Speed(v))),
    Bypass(kBypass),
};

// The model is looked up on each call, and a section that holds another one reads as 0.
float Readout(Proxy* proxy)
{
    auto* m = ModelOf<Model>(proxy);
    return m ? m->GetLFOValue() : 0.0f;
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{20}, cRows, {.readout = &Readout})
