#pragma once
// The errors this radio reports. A D-Bus error keeps its name and text; an attribute
// protocol error that the daemon names ("... ATT error: 0x80") keeps its code, so a board's
// refusal reads as it does on any radio. Other failures take the radio's numbers below.

#include "Platform/Bluetooth/BluetoothTypes.h"

#include <gio/gio.h>

#include <string>

namespace Platform::Bluetooth::BlueZ {

namespace ErrorCode {
inline constexpr int kUnknown = 0;
inline constexpr int kInvalidHandle = 2;
inline constexpr int kNotConnected = 3;
inline constexpr int kTimedOut = 6;
inline constexpr int kPeripheralDisconnected = 7;
} // namespace ErrorCode

Error ErrorFrom(const GError* error);
bool IsCancelled(const GError* error);
bool IsAccessDenied(const GError* error);

} // namespace Platform::Bluetooth::BlueZ
