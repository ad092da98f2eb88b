// What each control of the amp "brekkaweedread" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaWeeDreadRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/BrekkaWeeDread/TWMO_BrekkaWeeDread_Amp.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaWeeDreadRows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaWeeDread::Amp;

// A single tone knob stands where the other brekka amps have bass, middle and treble. The output
// switch passes its integer index to Power instead of an on or off flag.
constexpr RowBinding cRows[] = {
    Knob(kWeeDreadVolume, TW_SET(Volume(v))),
    Knob(kWeeDreadTone, TW_SET(Tone(v))),
    Knob(kWeeDreadGain, TW_SET(Gain(v))),
    Switch(kWeeDreadOutput, TW_SET_INDEX(Power(i))),
    Bypass(kWeeDreadBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// The trims are not among the rows above and are reached only through these two functions.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{23}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})
