// What each control of the stomp "envelope" does to its model.

#include "Application/Sources/Catalogue/Rows/EnvelopeFilterRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/EnvelopeFilter/EnvelopeFilter.h"

namespace {
using namespace ModelBindings;
using namespace EnvelopeFilterRows;
using Model = Vorn::Dorvek::FX::TWMO::EnvelopeFilter::Module;

constexpr RowBinding cRows[] = {
    Knob(kResonance, TW_SET(Resonance(v))),
    Knob(kDepth, TW_SET(Depth(v))),
    Knob(kCutOff, TW_SET(Freq(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{5}, cRows, {})
