#pragma once
// What a peripheral's attribute table holds once discovered: services, their
// characteristics and descriptors. The backend fills and updates them on the Bluetooth
// thread; the main thread reads them, so values and lists are guarded.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/BluetoothUuid.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform::Bluetooth {

class Descriptor {
public:
    explicit Descriptor(Uuid uuid) : uuid_(uuid) {}
    const Uuid& uuid() const { return uuid_; }
    std::optional<Bytes> value() const;
    void setValue(Bytes value);

private:
    const Uuid uuid_;
    mutable std::mutex mutex_;
    std::optional<Bytes> value_;
};

class Characteristic {
public:
    Characteristic(Uuid uuid, std::uint32_t properties) : uuid_(uuid), properties_(properties) {}
    const Uuid& uuid() const { return uuid_; }
    std::uint32_t properties() const { return properties_; }
    // The last value read or notified; none before.
    std::optional<Bytes> value() const;
    bool isNotifying() const;
    std::vector<std::shared_ptr<Descriptor>> descriptors() const;

    // Backend side.
    void setValue(Bytes value);
    void setNotifying(bool notifying);
    void addDescriptor(std::shared_ptr<Descriptor> descriptor);

private:
    const Uuid uuid_;
    const std::uint32_t properties_;
    mutable std::mutex mutex_;
    std::optional<Bytes> value_;
    bool notifying_ = false;
    std::vector<std::shared_ptr<Descriptor>> descriptors_;
};

class Service {
public:
    explicit Service(Uuid uuid) : uuid_(uuid) {}
    const Uuid& uuid() const { return uuid_; }
    // Found so far, in order of discovery.
    std::vector<std::shared_ptr<Characteristic>> characteristics() const;
    std::vector<std::shared_ptr<Service>> includedServices() const;

    // Backend side: a characteristic already held (same object) is not added again.
    void addCharacteristic(std::shared_ptr<Characteristic> characteristic);
    void addIncludedService(std::shared_ptr<Service> service);

private:
    const Uuid uuid_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Characteristic>> characteristics_;
    std::vector<std::shared_ptr<Service>> included_;
};

} // namespace Platform::Bluetooth
