// What each control of the stomp "choir" does to its model.

#include "Application/Sources/Catalogue/Rows/VoiceChoirRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_WrapperChoir.h"

namespace {
using namespace ModelBindings;
using namespace VoiceChoirRows;
using Model = Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::WrapperChoir;

// Rows count voices from 1 and the model counts them from 0, so kVoice3Pan reaches VoicePan(2, v).
// Volumes, pans and the mix pass the float v, while key, scale, enables and intervals use the
// index form i. An enable is on only for i above 0, so 0 and negative indices both switch the
// voice off.
constexpr RowBinding cRows[] = {
    Knob(kVoice1Vol, TW_SET(VoiceVolume(0, v))),
    Knob(kVoice2Vol, TW_SET(VoiceVolume(1, v))),
    Knob(kVoice3Vol, TW_SET(VoiceVolume(2, v))),
    Knob(kVoice1Pan, TW_SET(VoicePan(0, v))),
    Knob(kVoice2Pan, TW_SET(VoicePan(1, v))),
    Knob(kVoice3Pan, TW_SET(VoicePan(2, v))),
    Knob(kKey, TW_SET_INDEX(Key(i))),
    Knob(kMix, TW_SET(DryWet(v))),
    Knob(kScale, TW_SET_INDEX(Scale(i))),
    Switch(kVoice1Enable, TW_SET_INDEX(VoiceEnable(0, i > 0))),
    Switch(kVoice2Enable, TW_SET_INDEX(VoiceEnable(1, i > 0))),
    Switch(kVoice3Enable, TW_SET_INDEX(VoiceEnable(2, i > 0))),
    Knob(kVoice1Interval, TW_SET_INDEX(VoiceInterval(0, i))),
    Knob(kVoice2Interval, TW_SET_INDEX(VoiceInterval(1, i))),
    Knob(kVoice3Interval, TW_SET_INDEX(VoiceInterval(2, i))),
    Stored(kVoiceSelector),
    Bypass(kBypass),
};
} // namespace

// kVoiceSelector is in the table but has no setter attached.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{24}, cRows, {})
