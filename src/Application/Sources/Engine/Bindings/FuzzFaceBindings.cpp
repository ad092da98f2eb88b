// What each control of the stomp "fuzzage" does to its model.

#include "Application/Sources/Catalogue/Rows/FuzzFaceRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/FuzzFace/FuzzFace.h"

namespace {
using namespace ModelBindings;
using namespace FuzzFaceRows;
using Model = Vorn::Dorvek::FX::TWMO::FuzzFace::Module;

constexpr RowBinding cRows[] = {
    Knob(kFuzz, TW_SET(Fuzz(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{36}, cRows, {})
