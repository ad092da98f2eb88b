// What each control of the stomp "noisefilter" does to its model.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/NoiseFilter/NoiseFilter.h"

namespace {
using namespace ModelBindings;
using Model = Vorn::Dorvek::FX::TWMO::NoiseFilter::Module;

enum Row : int {
    kDepth,
    kBypass,
};

constexpr RowBinding cRows[] = {
    Knob(kDepth, TW_SET(Depth(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{10}, cRows, {})
