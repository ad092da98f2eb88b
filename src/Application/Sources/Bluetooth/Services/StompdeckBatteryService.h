#pragma once
// The standard battery service of the foot controller: finds the battery-level
// characteristic, reads it on request and reports each level. It never subscribes, so it
// has nothing to end when stopped; every subscription change on the device (the vendor
// service's, at the end of a connection) reports its own subscription as off, which is what
// the board's driver waits for before it disconnects. Main thread only.

#include "Application/Sources/Bluetooth/BluetoothService.h"
#include "Application/Sources/Bluetooth/Services/StompdeckBatteryServiceDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

class StompdeckBatteryService final : public BluetoothServiceDelegate {
public:
    static constexpr const char* kStompdeckBatteryServiceUUIDString = "180F";
    static constexpr const char* kBatteryCharacteristicUUIDString = "2A19";

    // The delegate is not owned and outlives the service.
    StompdeckBatteryService(std::shared_ptr<BluetoothDevice> device, StompdeckBatteryServiceDelegate* delegate);
    StompdeckBatteryService(const StompdeckBatteryService&) = delete;
    StompdeckBatteryService& operator=(const StompdeckBatteryService&) = delete;

    static std::string getServiceUUID() { return kStompdeckBatteryServiceUUIDString; }
    const std::shared_ptr<BluetoothDevice>& getDevice() const { return service_.device(); }

    void startService();
    // Sends nothing: there is no subscription to end.
    void stopService() { started_ = false; }
    bool started() const { return started_; }
    bool isBatteryCharacteristicDiscovered() const { return batteryCharacteristicDiscovered_; }

    void readBatteryLevel();
    // Takes the first byte of the current value as the level; false without a value (a
    // value of no bytes keeps the last level).
    bool updateBatteryLevelValue();
    std::uint8_t batteryLevel() const { return batteryLevel_; }

    // ---- BluetoothServiceDelegate
    void bluetoothServiceDidDiscoverCharacteristic(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceDidUpdateNotificationState(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceFailedDiscoverServices(BluetoothService&, const Error& error) override;
    void bluetoothServiceFailedDiscoverCharacteristics(BluetoothService&, const Error& error) override;

private:
    StompdeckBatteryServiceDelegate* const delegate_;
    const Uuid batteryCharacteristicUUID_;
    BluetoothService service_;
    std::uint8_t batteryLevel_ = 0;
    bool started_ = false;
    bool batteryCharacteristicDiscovered_ = false;
    bool batteryCharacteristicNotifyStatus_ = false;
};
