#pragma once
// A device the system's Bluetooth daemon knows, as the central hands it out. It keeps what
// the main thread may read (name, connection, signal, services found); its requests go to
// the radio's thread, which answers the delegate from there.

#include "Platform/Bluetooth/Peripheral.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Bluetooth::BlueZ {

class BlueZClient;

class BlueZPeripheral final : public Peripheral {
public:
    BlueZPeripheral(Uuid identifier, std::weak_ptr<BlueZClient> client);

    Uuid identifier() const override { return identifier_; }
    std::string name() const override;
    bool isConnected() const override;
    int rssi() const override;
    std::vector<std::shared_ptr<Service>> services() const override;

    void discoverServices(std::optional<std::vector<Uuid>> uuids) override;
    void discoverIncludedServices(std::optional<std::vector<Uuid>> uuids,
                                  const std::shared_ptr<Service>& service) override;
    void discoverCharacteristics(std::optional<std::vector<Uuid>> uuids,
                                 const std::shared_ptr<Service>& service) override;
    void discoverDescriptors(const std::shared_ptr<Characteristic>& characteristic) override;
    void readValue(const std::shared_ptr<Characteristic>& characteristic) override;
    void readValue(const std::shared_ptr<Descriptor>& descriptor) override;
    void writeValue(const Bytes& data, const std::shared_ptr<Characteristic>& characteristic, WriteType type) override;
    void writeValue(const Bytes& data, const std::shared_ptr<Descriptor>& descriptor) override;
    void setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic) override;
    void readRSSI() override;

    // The radio's side.
    void setName(std::string name);
    void setConnected(bool connected);
    void setRSSI(int rssi);
    std::optional<int> lastRSSI() const;
    void setServices(std::vector<std::shared_ptr<Service>> services);

private:
    const Uuid identifier_;
    const std::weak_ptr<BlueZClient> client_;

    mutable std::mutex mutex_;
    std::string name_;
    bool connected_ = false;
    std::optional<int> rssi_;
    std::vector<std::shared_ptr<Service>> services_;
};

} // namespace Platform::Bluetooth::BlueZ
