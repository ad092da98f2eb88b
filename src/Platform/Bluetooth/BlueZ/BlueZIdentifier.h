#pragma once
// A device's identifier on this radio: a name-based UUID (SHA-1, version 5) of its
// Bluetooth address, so the same board keeps its identifier across runs and centrals.

#include "Platform/Bluetooth/BluetoothUuid.h"

#include <string_view>

namespace Platform::Bluetooth::BlueZ {

// The address in either case ("AA:BB:CC:DD:EE:FF"); letters are folded to upper case first.
Uuid IdentifierForAddress(std::string_view address);

} // namespace Platform::Bluetooth::BlueZ
