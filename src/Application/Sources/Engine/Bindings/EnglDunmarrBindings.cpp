// What each control of the amp "engldunmarr" does to its model.

#include "Application/Sources/Catalogue/Rows/EnglDunmarrRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/EnglDunmarr/TWMO_EnglDunmarr_Amp.h"

namespace {
using namespace ModelBindings;
using namespace EnglDunmarrRows;
using Model = Vorn::Dorvek::FX::TWMO::EnglDunmarr::Amp;

// Drives a two-channel amp whose clean and lead gains and volumes have their own rows. Channel and
// channel mode are whole numbers, so a value that is not finite or is beyond an int is ignored and
// the old choice stays. Contour comes last because its row number is 14, after the microphone at
// 13.
constexpr RowBinding cRows[] = {
    Knob(kE650GainClean, TW_SET(GainClean(v))),
    Knob(kE650GainLead, TW_SET(GainLead(v))),
    Knob(kE650VolumeClean, TW_SET(VolumeClean(v))),
    Knob(kE650VolumeLead, TW_SET(VolumeLead(v))),
    Knob(kE650Bass, TW_SET(Bass(v))),
    Knob(kE650Middle, TW_SET(Mid(v))),
    Knob(kE650Treble, TW_SET(Treble(v))),
    Knob(kE650Presence, TW_SET(Presence(v))),
    Switch(kE650Channel, TW_SET_INDEX(ChannelSelect(i))),
    Switch(kE650ChannelMode, TW_SET_INDEX(ChannelMode(i))),
    Switch(kE650Bright, TW_SET(Bright(v != 0.0f))),
    Bypass(kE650Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
    Switch(kE650Contour, TW_SET(Contour(v != 0.0f))),
};
} // namespace

// Both trim functions are templates instantiated for this file's Model.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{25}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})
