/*
 * Carries the outcome of a service's requests back to its owner. Reports name a characteristic
 * without its new value or state, which the receiver looks up in the service passed in. The empty
 * bodies let a receiver override just what it needs.
 */
#pragma once
// What a BluetoothService reports, by characteristic identifier, on the main thread.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/BluetoothUuid.h"

class BluetoothService;

class BluetoothServiceDelegate {
public:
    using Uuid = Platform::Bluetooth::Uuid;
    using Error = Platform::Bluetooth::Error;

    virtual ~BluetoothServiceDelegate() = default;
    virtual void bluetoothServiceDidUpdateRSSI(BluetoothService&, int /*rssi*/) {}
    // Sent once the characteristic is held, so requests for it can be made from inside the call.
    virtual void bluetoothServiceDidDiscoverCharacteristic(BluetoothService&, const Uuid&) {}
    // A read answered or a notification arrived.
    virtual void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid&) {}
    virtual void bluetoothServiceDidWriteCharacteristic(BluetoothService&, const Uuid&) {}
    // Also sent for characteristics the service does not hold, so compare the identifier first.
    virtual void bluetoothServiceDidUpdateNotificationState(BluetoothService&, const Uuid&) {}
    virtual void bluetoothServiceFailedUpdateValue(BluetoothService&, const Uuid&, const Error&) {}
    virtual void bluetoothServiceFailedDiscoverServices(BluetoothService&, const Error&) {}
    virtual void bluetoothServiceFailedDiscoverCharacteristics(BluetoothService&, const Error&) {}
};
