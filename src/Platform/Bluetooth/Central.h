#pragma once
// The Bluetooth LE central role: the radio's state, scanning, connecting and retrieving
// peripherals. Requests come from the main thread; every event reaches the delegate on the
// central's own Bluetooth thread, in the order they happened. No request is refused while
// the radio is off; the backend decides what becomes of it.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/Peripheral.h"

#include <optional>
#include <vector>

namespace Platform::Bluetooth {

class Central;

class CentralDelegate {
public:
    virtual ~CentralDelegate() = default;
    virtual void centralDidUpdateState(Central&) {}
    virtual void centralDidDiscoverPeripheral(Central&, const PeripheralPtr&, const AdvertisementData&, int /*rssi*/) {}
    virtual void centralDidRetrievePeripherals(Central&, const std::vector<PeripheralPtr>&) {}
    virtual void centralDidRetrieveConnectedPeripherals(Central&, const std::vector<PeripheralPtr>&) {}
    virtual void centralDidConnectPeripheral(Central&, const PeripheralPtr&) {}
    virtual void centralDidDisconnectPeripheral(Central&, const PeripheralPtr&, const OptionalError&) {}
    virtual void centralDidFailToConnectPeripheral(Central&, const PeripheralPtr&, const OptionalError&) {}
};

class Central {
public:
    virtual ~Central() = default;

    // The delegate is set once, before the first event can arrive, and outlives the central.
    virtual void setDelegate(CentralDelegate* delegate) = 0;
    virtual RadioState state() const = 0;

    // None scans for everything.
    virtual void scanForPeripherals(std::optional<std::vector<Uuid>> services, bool allowDuplicates) = 0;
    virtual void stopScan() = 0;
    virtual void connect(const PeripheralPtr& peripheral, const ConnectionOptions& options) = 0;
    // Disconnects, or withdraws a connection not yet made.
    virtual void cancelConnection(const PeripheralPtr& peripheral) = 0;
    virtual void retrievePeripherals(const std::vector<Uuid>& identifiers) = 0;
    virtual void retrieveConnectedPeripherals() = 0;
};

} // namespace Platform::Bluetooth
