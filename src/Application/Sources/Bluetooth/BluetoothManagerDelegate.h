#pragma once
// What the Bluetooth manager reports, on the main thread, one report at a time and in the
// order the radio's events happened.

#include "Platform/Bluetooth/BluetoothTypes.h"

#include <memory>
#include <vector>

class BluetoothDevice;
class BluetoothManager;

class BluetoothManagerDelegate {
public:
    using DevicePtr = std::shared_ptr<BluetoothDevice>;
    using OptionalError = Platform::Bluetooth::OptionalError;

    virtual ~BluetoothManagerDelegate() = default;
    virtual void bluetoothManagerIsWaitingForStateChange(BluetoothManager&) {}
    virtual void bluetoothManagerIsResetting(BluetoothManager&) {}
    virtual void bluetoothManagerNotSupportingBluetoothLE(BluetoothManager&) {}
    virtual void bluetoothManagerUnauthorizedForBluetoothLE(BluetoothManager&) {}
    // Not reported when the radio is found off at start.
    virtual void bluetoothManagerPoweredOff(BluetoothManager&) {}
    // Scanning has already begun.
    virtual void bluetoothManagerPoweredOn(BluetoothManager&) {}
    virtual void bluetoothManagerDidDiscoverDevice(BluetoothManager&) {}
    virtual void bluetoothManagerDidRetrieveNoDevices(BluetoothManager&) {}
    virtual void bluetoothManagerDidRetrieveConnectedDevices(BluetoothManager&, const std::vector<DevicePtr>&) {}
    virtual void bluetoothManagerDidRetrieveNoConnectedDevices(BluetoothManager&) {}
    // The entry is the one the list holds when the report is delivered, or none.
    virtual void bluetoothManagerDidConnectDevice(BluetoothManager&, const DevicePtr&) {}
    virtual void bluetoothManagerDidDisconnectDevice(BluetoothManager&, const DevicePtr&, const OptionalError&) {}
    virtual void bluetoothManagerDidFailedConnectDevice(BluetoothManager&, const DevicePtr&, const OptionalError&) {}
};
