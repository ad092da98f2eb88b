#pragma once
// One remote Bluetooth LE device as the central sees it. Requests are made on the main
// thread; every answer comes back to the delegate on the central's Bluetooth thread, each
// with an optional error.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/BluetoothUuid.h"
#include "Platform/Bluetooth/GattObjects.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Bluetooth {

class Peripheral;

class PeripheralDelegate {
public:
    virtual ~PeripheralDelegate() = default;
    virtual void peripheralDidUpdateRSSI(Peripheral&, const OptionalError&) {}
    virtual void peripheralDidDiscoverServices(Peripheral&, const OptionalError&) {}
    virtual void peripheralDidDiscoverIncludedServices(Peripheral&, const std::shared_ptr<Service>&,
                                                       const OptionalError&)
    {
    }
    virtual void peripheralDidDiscoverCharacteristics(Peripheral&, const std::shared_ptr<Service>&,
                                                      const OptionalError&)
    {
    }
    virtual void peripheralDidDiscoverDescriptors(Peripheral&, const std::shared_ptr<Characteristic>&,
                                                  const OptionalError&)
    {
    }
    virtual void peripheralDidUpdateValue(Peripheral&, const std::shared_ptr<Characteristic>&, const OptionalError&) {}
    virtual void peripheralDidUpdateDescriptorValue(Peripheral&, const std::shared_ptr<Descriptor>&,
                                                    const OptionalError&)
    {
    }
    virtual void peripheralDidWriteValue(Peripheral&, const std::shared_ptr<Characteristic>&, const OptionalError&) {}
    virtual void peripheralDidWriteDescriptorValue(Peripheral&, const std::shared_ptr<Descriptor>&,
                                                   const OptionalError&)
    {
    }
    virtual void peripheralDidUpdateNotificationState(Peripheral&, const std::shared_ptr<Characteristic>&,
                                                      const OptionalError&)
    {
    }
};

class Peripheral {
public:
    virtual ~Peripheral() = default;

    // Stable across runs: the same board gives the same identifier.
    virtual Uuid identifier() const = 0;
    // The name the device gives itself; empty when it has none.
    virtual std::string name() const = 0;
    virtual bool isConnected() const = 0;
    // The last signal strength read, in dBm.
    virtual int rssi() const = 0;
    // Found so far, in order of discovery.
    virtual std::vector<std::shared_ptr<Service>> services() const = 0;

    // Held weakly: an answer keeps its delegate alive while it is delivered, and a delegate
    // gone by then hears nothing. Set it before making requests.
    void setDelegate(std::weak_ptr<PeripheralDelegate> delegate)
    {
        std::lock_guard lock(delegateMutex_);
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<PeripheralDelegate> delegate() const
    {
        std::lock_guard lock(delegateMutex_);
        return delegate_.lock();
    }

    // None for all.
    virtual void discoverServices(std::optional<std::vector<Uuid>> uuids) = 0;
    virtual void discoverIncludedServices(std::optional<std::vector<Uuid>> uuids,
                                          const std::shared_ptr<Service>& service) = 0;
    virtual void discoverCharacteristics(std::optional<std::vector<Uuid>> uuids,
                                         const std::shared_ptr<Service>& service) = 0;
    virtual void discoverDescriptors(const std::shared_ptr<Characteristic>& characteristic) = 0;
    virtual void readValue(const std::shared_ptr<Characteristic>& characteristic) = 0;
    virtual void readValue(const std::shared_ptr<Descriptor>& descriptor) = 0;
    virtual void writeValue(const Bytes& data, const std::shared_ptr<Characteristic>& characteristic,
                            WriteType type) = 0;
    virtual void writeValue(const Bytes& data, const std::shared_ptr<Descriptor>& descriptor) = 0;
    virtual void setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic) = 0;
    virtual void readRSSI() = 0;

private:
    mutable std::mutex delegateMutex_;
    std::weak_ptr<PeripheralDelegate> delegate_;
};

using PeripheralPtr = std::shared_ptr<Peripheral>;

} // namespace Platform::Bluetooth
