// What each control of the stomp "corvanexchorus" does to its model.

#include "Application/Sources/Catalogue/Rows/MXRStereoChorusRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/MXRStereoChorus/MXRStereoChorus.h"

namespace {
using namespace ModelBindings;
using namespace MXRStereoChorusRows;
using Model = Vorn::Dorvek::FX::TWMO::MXRStereoChorus::Module;

// Five knobs and a bypass for the chorus, each knob passing its value on unscaled. The entries run
// left to right, then down: intensity is row 0, bass row 3 and bypass row 5.
constexpr RowBinding cRows[] = {
    Knob(kIntensity, TW_SET(Intensity(v))), Knob(kWidth, TW_SET(Width(v))),   Knob(kRate, TW_SET(Rate(v))),
    Knob(kBass, TW_SET(Bass(v))),           Knob(kTreble, TW_SET(Treble(v))), Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{31}, cRows, {})
