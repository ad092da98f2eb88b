// What each control of the stomp "univ" does to its model.

#include "Application/Sources/Catalogue/Rows/UniVibeRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWX/UniVibe/UniVibe.h"

namespace {
using namespace ModelBindings;
using namespace UniVibeRows;
using Model = Vorn::Dorvek::FX::TWX::UniVibe::Module;

constexpr RowBinding cRows[] = {
    Knob(kRate, TW_SET(Rate(v))),
    Knob(kIntensity, TW_SET(Intensity(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Switch(kMode, TW_SET(ModeChorus(v != 1.0f))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{38}, cRows, {})
