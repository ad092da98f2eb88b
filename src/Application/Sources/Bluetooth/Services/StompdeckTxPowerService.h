/*
 * Wraps a BluetoothService around one readable characteristic: updateTxPowerLevel requests a read,
 * the service's update callback decodes the first byte of the reply, and the result is cached for
 * txPowerLevel and passed to the delegate.
 */
#pragma once
// The standard Tx-power service: one signed byte, the transmit power in dBm, read on
// request. Main thread only.

#include "Application/Sources/Bluetooth/BluetoothService.h"

#include <cstdint>
#include <memory>
#include <string>

class StompdeckTxPowerService;

class StompdeckTxPowerServiceDelegate {
public:
    virtual ~StompdeckTxPowerServiceDelegate() = default;
    virtual void stompDeckTxPowerServiceDidUpdateTxPowerLevel(StompdeckTxPowerService&, std::int8_t /*dBm*/) {}
};

class StompdeckTxPowerService final : public BluetoothServiceDelegate {
public:
    static constexpr const char* kStompdeckTxPowerServiceUUIDString = "1804";
    static constexpr const char* kTxPowerLevelCharacteristicUUIDString = "2A07";

    StompdeckTxPowerService(std::shared_ptr<BluetoothDevice> device, StompdeckTxPowerServiceDelegate* delegate);

    static std::string getServiceUUID() { return kStompdeckTxPowerServiceUUIDString; }
    const std::shared_ptr<BluetoothDevice>& getDevice() const { return service_.device(); }
    void startService() { service_.start(); }

    void updateTxPowerLevel();
    std::int8_t txPowerLevel() const { return txPowerLevel_; }
    // Reinterprets the byte as two's complement: 0xF4 arrives as 244 and becomes -12.
    static std::int8_t DecodeLevel(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

    void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid) override;

private:
    StompdeckTxPowerServiceDelegate* const delegate_;
    const Uuid levelUUID_;
    // Has to stay below levelUUID_: members are built in declaration order, and the constructor
    // passes levelUUID_ to this one.
    BluetoothService service_;
    // Stays 0 until the first reply, and 0 is also a level a device can report.
    std::int8_t txPowerLevel_ = 0;
};
