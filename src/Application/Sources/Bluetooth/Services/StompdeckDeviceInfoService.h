#pragma once
// The standard device-information service: nine text characteristics, each read on request
// and reported as UTF-8 text (none when the bytes are no valid UTF-8). Main thread only.

#include "Application/Sources/Bluetooth/BluetoothService.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class StompdeckDeviceInfoService;

enum class StompdeckDeviceInfoField {
    SystemId,
    ModelNumber,
    SerialNumber,
    FirmwareRevision,
    HardwareRevision,
    SoftwareRevision,
    ManufacturerName,
    CertificationData,
    PnP,
};

class StompdeckDeviceInfoServiceDelegate {
public:
    virtual ~StompdeckDeviceInfoServiceDelegate() = default;
    virtual void stompDeckDeviceInfoServiceDidUpdate(StompdeckDeviceInfoService&, StompdeckDeviceInfoField,
                                                     const std::optional<std::string>& /*text*/)
    {
    }
};

class StompdeckDeviceInfoService final : public BluetoothServiceDelegate {
public:
    static constexpr const char* kStompdeckDeviceInfoServiceUUIDString = "180A";
    // In the order of StompdeckDeviceInfoField.
    static constexpr std::array<const char*, 9> kCharacteristicUUIDStrings{"2A23", "2A24", "2A25", "2A26", "2A27",
                                                                           "2A28", "2A29", "2A2A", "2A50"};

    StompdeckDeviceInfoService(std::shared_ptr<BluetoothDevice> device, StompdeckDeviceInfoServiceDelegate* delegate);

    static std::string getServiceUUID() { return kStompdeckDeviceInfoServiceUUIDString; }
    const std::shared_ptr<BluetoothDevice>& getDevice() const { return service_.device(); }
    void startService() { service_.start(); }

    // A read request; the answer arrives as a report.
    void update(StompdeckDeviceInfoField field);
    void resetData() { dataString_.reset(); }
    // Forgets the last text, then decodes the characteristic's current value into it; false
    // without a value.
    bool updateInfoData(const Uuid& uuid);
    const std::optional<std::string>& dataString() const { return dataString_; }

    void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& uuid) override;

private:
    static Uuid FieldUuid(StompdeckDeviceInfoField field);

    StompdeckDeviceInfoServiceDelegate* const delegate_;
    BluetoothService service_;
    std::optional<std::string> dataString_;
};
