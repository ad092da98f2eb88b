#pragma once
// The standard immediate-alert and link-loss services: one alert-level byte each, read on
// request and written with response. Main thread only.

#include "Application/Sources/Bluetooth/BluetoothService.h"

#include <cstdint>
#include <memory>
#include <string>

class StompdeckAlertLevelService;

class StompdeckAlertLevelServiceDelegate {
public:
    virtual ~StompdeckAlertLevelServiceDelegate() = default;
    virtual void stompDeckAlertLevelServiceDidUpdateAlertLevel(StompdeckAlertLevelService&, std::uint8_t /*level*/) {}
    virtual void stompDeckAlertLevelServiceDidWriteAlertLevel(StompdeckAlertLevelService&) {}
};

class StompdeckAlertLevelService final : public BluetoothServiceDelegate {
public:
    enum class Kind { ImmediateAlert, LinkLoss };
    static constexpr const char* kStompdeckProximityImmediateAlertServiceUUIDString = "1802";
    static constexpr const char* kStompdeckProximityLinkLossServiceUUIDString = "1803";
    // Both services name their one characteristic so.
    static constexpr const char* kAlertLevelCharacteristicUUIDString = "2A06";

    StompdeckAlertLevelService(Kind kind, std::shared_ptr<BluetoothDevice> device,
                               StompdeckAlertLevelServiceDelegate* delegate);

    static std::string getServiceUUID(Kind kind);
    Kind kind() const { return kind_; }
    const std::shared_ptr<BluetoothDevice>& getDevice() const { return service_.device(); }
    void startService() { service_.start(); }

    void updateAlertLevel();
    // The low byte of the level is written.
    void writeAlertLevel(std::int32_t level);
    std::uint8_t alertLevel() const { return alertLevel_; }

    void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid) override;
    void bluetoothServiceDidWriteCharacteristic(BluetoothService&, const Uuid& uuid) override;

private:
    const Kind kind_;
    StompdeckAlertLevelServiceDelegate* const delegate_;
    const Uuid levelUUID_;
    BluetoothService service_;
    std::uint8_t alertLevel_ = 0;
};
