// What each control of the amp "brekkacragmere50" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaCragvel50Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaCragvel50Rows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaCragvel50::Amp;

// The reverb knob sets only the reverb level; this table offers no other reverb parameter.
constexpr RowBinding cRows[] = {
    Knob(kCragmereGain, TW_SET(Gain(v))),
    Knob(kCragmereVolume, TW_SET(Volume(v))),
    Knob(kCragmereReverb, TW_SET(ReverbLevel(v))),
    Knob(kCragmereBass, TW_SET(Bass(v))),
    Knob(kCragmereMiddle, TW_SET(Mid(v))),
    Knob(kCragmereTreble, TW_SET(Treble(v))),
    Bypass(kCragmereBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// The trim templates are instantiated for this Model, which must therefore offer a setter and a
// getter for each of the three trims. Amp 21 is also the default in the brekka row of
// ProductUI.cpp, so renumbering it means changing both.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{21}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})
