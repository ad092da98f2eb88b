/*
 * Instantiates the shared drive template for this voicing and registers the pedal with the model
 * factory.
 */
#include "Dorvek/FX/TWMO/DravelOverdrive/DravelOverdrive.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

template class Vorn::Dorvek::FX::TWMO::StompKit::FixedHighPassDrive<Vorn::Dorvek::FX::TWMO::DravelOverdrive::Voicing>;

TONEWELL_REGISTER_STOMP(18, Vorn::Dorvek::FX::TWMO::DravelOverdrive::Module)
