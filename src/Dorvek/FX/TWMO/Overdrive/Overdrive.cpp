/*
 * Instantiates the shared high-pass drive with this pedal's voicing and registers it as stomp 9.
 */
#include "Dorvek/FX/TWMO/Overdrive/Overdrive.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

template class Vorn::Dorvek::FX::TWMO::StompKit::FixedHighPassDrive<Vorn::Dorvek::FX::TWMO::Overdrive::Voicing>;

TONEWELL_REGISTER_STOMP(9, Vorn::Dorvek::FX::TWMO::Overdrive::Module)
