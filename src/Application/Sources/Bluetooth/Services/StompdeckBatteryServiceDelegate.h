#pragma once
// What the foot controller's battery service reports, on the main thread; each report does
// nothing unless overridden.

#include "Platform/Bluetooth/BluetoothTypes.h"

#include <cstdint>

class StompdeckBatteryService;

class StompdeckBatteryServiceDelegate {
public:
    using Error = Platform::Bluetooth::Error;

    virtual ~StompdeckBatteryServiceDelegate() = default;
    virtual void stompDeckBatteryServiceDidDiscoverAllCharacteristics(StompdeckBatteryService&) {}
    // Percent, as the board reports it.
    virtual void stompDeckBatteryServiceDidUpdateBatteryLevel(StompdeckBatteryService&, unsigned /*level*/) {}
    // A subscription change on the device left the battery level unsubscribed (it always is).
    virtual void stompDeckBatteryServiceDidDisableNotifications(StompdeckBatteryService&) {}
    virtual void stompDeckBatteryServiceFailedDiscoverServices(StompdeckBatteryService&, const Error&) {}
    virtual void stompDeckBatteryServiceFailedDiscoverCharacteristics(StompdeckBatteryService&, const Error&) {}
};
