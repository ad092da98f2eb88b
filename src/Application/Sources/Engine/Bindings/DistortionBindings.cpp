// What each control of the stomp "distortion" does to its model.

#include "Application/Sources/Catalogue/Rows/DistortionRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Distortion/Distortion.h"

namespace {
using namespace ModelBindings;
using namespace DistortionRows;
using Model = Vorn::Dorvek::FX::TWMO::Distortion::Module;

constexpr RowBinding cRows[] = {
    Knob(kLevel, TW_SET(Level(v))),
    Knob(kCharacter, TW_SET(Character(v))),
    Knob(kTone, TW_SET(Tone(v))),
    Knob(kGain, TW_SET(Gain(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{2}, cRows, {})
