// What each control of the amp "soldanoslo100" does to its model.

#include "Application/Sources/Catalogue/Rows/SoldanoSLO100Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/SoldanoSLO100/TWMO_SoldanoSLO100_Amp.h"

namespace {
using namespace ModelBindings;
using namespace SoldanoSLO100Rows;
using Model = Vorn::Dorvek::FX::TWMO::SoldanoSLO100::Amp;

// The three Switch rows turn the float into a bool by comparing with zero, so 0 is off and a value
// such as 0.5 or 1 is on. The normal and overdrive channels have their own gain and master
// setters, while bass, middle, treble and presence have one setter each.
constexpr RowBinding cRows[] = {
    Knob(kNormalGain, TW_SET(NormalGain(v))),
    Switch(kCrunch, TW_SET(Crunch(v != 0.0f))),
    Switch(kBright, TW_SET(Bright(v != 0.0f))),
    Switch(kDriveSwitch, TW_SET(Overdrive(v != 0.0f))),
    Knob(kOverdriveGain, TW_SET(ODGain(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMiddle, TW_SET(Mid(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kNormalMaster, TW_SET(NormalMaster(v))),
    Knob(kOverdriveMaster, TW_SET(ODMaster(v))),
    Knob(kPresence, TW_SET(Presence(v))),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{12}, cRows, {})
