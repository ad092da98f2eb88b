// What each control of the stomp "noisefilter" does to its model.

#include "Application/Sources/Catalogue/Rows/NoiseFilterRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/NoiseFilter/NoiseFilter.h"

namespace {
using namespace ModelBindings;
using namespace NoiseFilterRows;
using Model = Vorn::Dorvek::FX::TWMO::NoiseFilter::Module;

constexpr RowBinding cRows[] = {
    Knob(kDepth, TW_SET(Depth(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{10}, cRows, {})
