// What each control of the stomp "octave" does to its model.

#include "Application/Sources/Catalogue/Rows/OctaverRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Octaver/Octaver.h"

namespace {
using namespace ModelBindings;
using namespace OctaverRows;
using Model = Vorn::Dorvek::FX::TWMO::Octaver::Module;

constexpr RowBinding cRows[] = {
    Knob(kDirect, TW_SET(Dry(v))),
    Knob(kOctave, TW_SET(Octave(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{9}, cRows, {})
