#pragma once

#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"
#include "Dorvek/FX/TWMO/InputFilter/TWMO_InputFilter_Module.h"

namespace Vorn::Dorvek::FX::TWMO::Engine {

// The input compensation a device needs: the flat configuration for most, the +11 dB gain
// for the devices whose input is weak. Ids outside 2 to 22 give the flat one.
InputFilter::Module::FilterType DeviceModelToFilter(DeviceModels::ID id) noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::Engine
