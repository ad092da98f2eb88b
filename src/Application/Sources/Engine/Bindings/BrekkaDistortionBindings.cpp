// What each control of the stomp "turnpikedrive" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaDistortionRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/BrekkaDistortion/BrekkaDistortion.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaDistortionRows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaDistortion::Module;

constexpr RowBinding cRows[] = {
    Knob(kDriveCrunch, TW_SET(Gain(v))),
    Knob(kDriveLevel, TW_SET(Volume(v))),
    Knob(kDriveTone, TW_SET(Tone(v))),
    Bypass(kDriveBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{43}, cRows, {})
