// What each control of the stomp "double" does to its model.

#include "Application/Sources/Catalogue/Rows/VoiceDoubleRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperDouble.h"

namespace {
using namespace ModelBindings;
using namespace VoiceDoubleRows;
using Model = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperDouble;

// Mode never receives a negative number: an index of -1 becomes 0, while 0 and above pass through
// unchanged. The other knobs hand their float to the model as it is.
constexpr RowBinding cRows[] = {
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kPan, TW_SET(Pan(v))),
    Knob(kDelay, TW_SET(Delay(v))),
    Knob(kMix, TW_SET(DryWet(v))),
    Knob(kMode, TW_SET_INDEX(Mode(i > 0 ? i : 0))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{22}, cRows, {})
