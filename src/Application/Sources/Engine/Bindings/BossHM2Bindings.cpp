// What each control of the stomp "metaldistortion" does to its model.

#include "Application/Sources/Catalogue/Rows/BossHM2Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/BossHM2/TWMO_BossHM2_Module.h"

namespace {
using namespace ModelBindings;
using namespace BossHM2Rows;
using Model = Vorn::Dorvek::FX::TWMO::BossHM2::Module;

// The low and high colour knobs have separate setters, so the two must not be swapped. Each knob
// passes its value on unscaled, and the bypass row needs no setter of its own.
constexpr RowBinding cRows[] = {
    Knob(kDistortionDist, TW_SET(Dist(v))),
    Knob(kDistortionColorL, TW_SET(ColorL(v))),
    Knob(kDistortionColorH, TW_SET(ColorH(v))),
    Knob(kDistortionLevel, TW_SET(Level(v))),
    Bypass(kDistortionBypass),
};
} // namespace

// With no sync or division row, no tempo entry is given.
TONEWELL_REGISTER_STOMP_BINDING(StompIndex{35}, cRows, {})
