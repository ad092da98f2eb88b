// What each control of the stomp "deesser" does to its model.

#include "Application/Sources/Catalogue/Rows/DeEsserRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/CNMO/DeEsser/CNMO_DeEsser_Module.h"

namespace {
using namespace ModelBindings;
using namespace DeEsserRows;
using Model = Vorn::Dorvek::FX::CNMO::DeEsser::Module;

// Three setters and a bypass drive the de-esser, and any non-zero type value reaches the model as
// true. A live gain-reduction figure is handed back through the readout.
constexpr RowBinding cRows[] = {
    Knob(kOutput, TW_SET(Output(v))),
    Knob(kMode, TW_SET(Mode(v))),
    Knob(kType, TW_SET(Type(v != 0.0f))),
    Bypass(kBypass),
};

// Gives 0 when the section holds another model.
float Readout(Proxy* proxy)
{
    auto* m = ModelOf<Model>(proxy);
    return m ? m->GainReduction() : 0.0f;
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{23}, cRows, {.readout = &Readout})
