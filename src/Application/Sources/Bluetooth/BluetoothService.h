#pragma once
// The generic client of one GATT service on one device: finds the service and the
// characteristics it wants, holds them for as long as it lives, and reads, writes and
// subscribes by characteristic identifier. Requests for a characteristic not found yet are
// refused (false) and nothing reaches the radio. Main thread only.

#include "Application/Sources/Bluetooth/BluetoothCharacteristic.h"
#include "Application/Sources/Bluetooth/BluetoothDevice.h"
#include "Application/Sources/Bluetooth/BluetoothServiceDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BluetoothService final : public BluetoothDeviceDelegate {
public:
    using Uuid = Platform::Bluetooth::Uuid;
    using Bytes = Platform::Bluetooth::Bytes;

    // A service text that is no identifier counts as none: every service is searched.
    BluetoothService(std::shared_ptr<BluetoothDevice> device, BluetoothServiceDelegate* delegate,
                     std::optional<std::string> serviceUUID, std::vector<Uuid> characteristicUUIDs);
    ~BluetoothService() override;
    BluetoothService(const BluetoothService&) = delete;
    BluetoothService& operator=(const BluetoothService&) = delete;

    const std::shared_ptr<BluetoothDevice>& device() const { return device_; }
    const std::optional<Uuid>& serviceUUID() const { return serviceUUID_; }
    const Platform::Bluetooth::Service* service() const { return service_.get(); }

    void setDiscoverAllServices(bool all) { discoverAllServices_ = all; }
    bool isDiscoveringAllServices() const { return discoverAllServices_; }
    void setDiscoverAllCharacteristics(bool all) { discoverAllCharacteristics_ = all; }
    bool isDiscoveringAllCharacteristics() const { return discoverAllCharacteristics_; }

    void start();

    const BluetoothCharacteristic* characteristicWithUUID(const Uuid& uuid) const;
    bool hasCharacteristicWithUUID(const Uuid& uuid) const { return characteristicWithUUID(uuid) != nullptr; }
    const std::vector<std::unique_ptr<BluetoothCharacteristic>>& characteristics() const { return characteristics_; }

    bool enableNotifications(const Uuid& uuid);
    bool disableNotifications(const Uuid& uuid);
    bool readCharacteristic(const Uuid& uuid);
    bool writeCharacteristic(const Uuid& uuid, const Bytes& data, bool withResponse);
    // The last value read or notified; none before, or for a characteristic not held.
    std::optional<Bytes> getDataForCharacteristic(const Uuid& uuid) const;
    void updateRSSI();
    // Leaves the device's delegates and lets the device go.
    void resetDevice();

    void bluetoothDeviceDidUpdateRSSI(BluetoothDevice&, int rssi) override;
    void bluetoothDeviceDidDiscoverServices(BluetoothDevice&, const std::vector<ServicePtr>& services) override;
    void bluetoothDeviceFailedDiscoverServices(BluetoothDevice&, const Error& error) override;
    void bluetoothDeviceDidDiscoverCharacteristics(BluetoothDevice&, const std::vector<CharacteristicPtr>& found,
                                                   const ServicePtr&) override;
    void bluetoothDeviceFailedDiscoverCharacteristics(BluetoothDevice&, const ServicePtr&, const Error& error) override;
    void bluetoothDeviceDidUpdateValue(BluetoothDevice&, const CharacteristicPtr& characteristic) override;
    void bluetoothDeviceFailedUpdateValue(BluetoothDevice&, const CharacteristicPtr& characteristic,
                                          const Error& error) override;
    void bluetoothDeviceDidWriteData(BluetoothDevice&, const CharacteristicPtr& characteristic) override;
    void bluetoothDeviceDidUpdateNotificationState(BluetoothDevice&, const CharacteristicPtr& characteristic) override;

private:
    bool isWanted(const Uuid& uuid) const;
    bool holds(const CharacteristicPtr& characteristic) const;
    void askForCharacteristics(const ServicePtr& service);

    std::shared_ptr<BluetoothDevice> device_;
    BluetoothServiceDelegate* delegate_;
    std::optional<Uuid> serviceUUID_;
    std::vector<Uuid> characteristicUUIDs_;
    bool discoverAllServices_ = false;
    bool discoverAllCharacteristics_ = false;
    ServicePtr service_;
    std::vector<std::unique_ptr<BluetoothCharacteristic>> characteristics_;
};
