// What each control of the stomp "morph" does to its model.

#include "Application/Sources/Catalogue/Rows/VoiceMorphRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperMorph.h"

namespace {
using namespace ModelBindings;
using namespace VoiceMorphRows;
using Model = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperMorph;

constexpr RowBinding cRows[] = {
    Knob(kX, TW_SET(X(v))), Knob(kY, TW_SET_INDEX(Y(i))), StoredSwitch(kXEnable), StoredSwitch(kYEnable),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{26}, cRows, {})
