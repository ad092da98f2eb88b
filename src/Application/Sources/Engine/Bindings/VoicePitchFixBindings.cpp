// What each control of the stomp "pitchfix" does to its model.

#include "Application/Sources/Catalogue/Rows/VoicePitchFixRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperPitchFix.h"

namespace {
using namespace ModelBindings;
using namespace VoicePitchFixRows;
using Model = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperPitchFix;

constexpr RowBinding cRows[] = {
    Knob(
        kMode,
        +[](Proxy* proxy, float v) {
            // A value with no whole number becomes -1, which fails the range test below. Only
            // modes 1 and 2 reach the model, and anything else leaves its current mode in place.
            const int mode = WholeNumber(v).value_or(-1);
            if (auto* m = ModelOf<Model>(proxy); m && (mode == 1 || mode == 2))
                m->Mode(mode);
        }),
    Knob(kScale, TW_SET_INDEX(Scale(i))),
    Knob(kKey, TW_SET_INDEX(Key(i))),
    Bypass(kBypass),
};

// Gives 0 when the proxy holds no such model, so that result can also mean there is nothing to
// read.
float Readout(Proxy* proxy)
{
    auto* m = ModelOf<Model>(proxy);
    return m ? m->Correction() : 0.0f;
}
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{25}, cRows, {.readout = &Readout})
