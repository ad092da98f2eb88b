// What each control of the stomp "octave" does to its model.

#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Octaver/Octaver.h"

namespace {
using namespace ModelBindings;
using Model = Vorn::Dorvek::FX::TWMO::Octaver::Module;

enum Row : int {
    kDirect,
    kOctave,
    kBypass,
};

constexpr RowBinding cRows[] = {
    Knob(kDirect, TW_SET(Dry(v))),
    Knob(kOctave, TW_SET(Octave(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{9}, cRows, {})
