// What each control of the stomp "octav" does to its model.

#include "Application/Sources/Catalogue/Rows/OctaviaRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/Octavia/Octavia.h"

namespace {
using namespace ModelBindings;
using namespace OctaviaRows;
using Model = Vorn::Dorvek::FX::TWMO::Octavia::Module;

constexpr RowBinding cRows[] = {
    Knob(kDrive, TW_SET(Fuzz(v))),
    Knob(kVolume, TW_SET(Volume(v))),
    Bypass(kBypass),
};
} // namespace

TONEWELL_REGISTER_STOMP_BINDING(StompIndex{37}, cRows, {})
