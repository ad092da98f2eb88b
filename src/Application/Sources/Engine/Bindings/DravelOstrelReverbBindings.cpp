// What each control of the amp "65ostrelrev" does to its model.

#include "Application/Sources/Catalogue/Rows/DravelOstrelReverbRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/DravelOstrelReverb/TWMO_DravelOstrelReverb_Module.h"

namespace {
using namespace ModelBindings;
using namespace DravelOstrelReverbRows;
using Model = Vorn::Dorvek::FX::TWMO::DravelOstrelReverb::Module;

// Connects the amp's tone, reverb and tremolo controls to the model. The speed and intensity rows
// go to setters of other names, TremoloSpeed and TremoloDepth. Rows 8 and 9 are stored without a
// call, which keeps bypass at row 10.
constexpr RowBinding cRows[] = {
    Knob(kVolume, TW_SET(Volume(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kMid, TW_SET(Mid(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kReverb, TW_SET(Reverb(v))),
    Knob(kSpeed, TW_SET(TremoloSpeed(v))),
    Knob(kIntensity, TW_SET(TremoloDepth(v))),
    Switch(kBright, TW_SET(Bright(v != 0.0f))),
    Stored(kKnob8),
    Stored(kKnob9),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{5}, cRows, {})
