#pragma once
// One peripheral as the application holds it: the peripheral's only delegate, which hands
// every answer to its own delegates on the main thread, one delegate at a time, waiting for
// each before the next. Delegates may add or remove delegates (themselves included) from a
// report: a delegate removed, or destroyed, before its turn is not called.
//
// Operations are called on the main thread. Created through `Make`, since the peripheral
// holds its delegate weakly.

#include "Application/Sources/Bluetooth/BluetoothDeviceDelegate.h"
#include "Platform/Bluetooth/MainThreadHandOff.h"
#include "Platform/Bluetooth/Peripheral.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class BluetoothDevice final : public Platform::Bluetooth::PeripheralDelegate,
                              public std::enable_shared_from_this<BluetoothDevice> {
public:
    using Peripheral = Platform::Bluetooth::Peripheral;
    using PeripheralPtr = Platform::Bluetooth::PeripheralPtr;
    using Uuid = Platform::Bluetooth::Uuid;
    using Bytes = Platform::Bluetooth::Bytes;
    using OptionalError = Platform::Bluetooth::OptionalError;
    using ServicePtr = BluetoothDeviceDelegate::ServicePtr;
    using CharacteristicPtr = BluetoothDeviceDelegate::CharacteristicPtr;
    using DescriptorPtr = BluetoothDeviceDelegate::DescriptorPtr;

    // While a wrapper of the peripheral with the same hand-off lives, that one (with its
    // name and delegates).
    static std::shared_ptr<BluetoothDevice> Make(PeripheralPtr peripheral, std::string name,
                                                 std::shared_ptr<Platform::Bluetooth::MainThreadHandOff> handOff);
    ~BluetoothDevice() override;

    const PeripheralPtr& peripheral() const { return peripheral_; }
    const std::string& peripheralName() const { return name_; }

    // Each answers whether the list changed.
    bool addDelegate(BluetoothDeviceDelegate* delegate);
    bool removeDelegate(BluetoothDeviceDelegate* delegate);

    // Whether a characteristic found so far in a service found so far has the identifier.
    bool hasCharacteristicWithUUID(const Uuid& uuid) const;
    // These four send nothing for a characteristic not found yet.
    void enableNotifications(const CharacteristicPtr& characteristic);
    void disableNotifications(const CharacteristicPtr& characteristic);
    void readValueForCharacteristic(const CharacteristicPtr& characteristic);
    void writeData(const Bytes& data, const CharacteristicPtr& characteristic, bool withResponse);

    // Passed to the peripheral as they are; none asks for all.
    void discoverServices(std::optional<std::vector<Uuid>> uuids);
    void discoverIncludedServices(std::optional<std::vector<Uuid>> uuids, const ServicePtr& service);
    void discoverCharacteristics(std::optional<std::vector<Uuid>> uuids, const ServicePtr& service);
    void discoverDescriptorsForCharacteristic(const CharacteristicPtr& characteristic);
    void readValueForDescriptor(const DescriptorPtr& descriptor);
    void writeData(const Bytes& data, const DescriptorPtr& descriptor);
    void updateRSSI();

    // Peripheral answers, on the Bluetooth thread.
    void peripheralDidUpdateRSSI(Peripheral& peripheral, const OptionalError& error) override;
    void peripheralDidDiscoverServices(Peripheral& peripheral, const OptionalError& error) override;
    void peripheralDidDiscoverIncludedServices(Peripheral& peripheral, const ServicePtr& service,
                                               const OptionalError& error) override;
    void peripheralDidDiscoverCharacteristics(Peripheral& peripheral, const ServicePtr& service,
                                              const OptionalError& error) override;
    void peripheralDidDiscoverDescriptors(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                          const OptionalError& error) override;
    void peripheralDidUpdateValue(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                  const OptionalError& error) override;
    void peripheralDidUpdateDescriptorValue(Peripheral& peripheral, const DescriptorPtr& descriptor,
                                            const OptionalError& error) override;
    void peripheralDidWriteValue(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                 const OptionalError& error) override;
    void peripheralDidWriteDescriptorValue(Peripheral& peripheral, const DescriptorPtr& descriptor,
                                           const OptionalError& error) override;
    void peripheralDidUpdateNotificationState(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                              const OptionalError& error) override;

private:
    using Report = std::function<void(BluetoothDeviceDelegate&)>;

    BluetoothDevice(PeripheralPtr peripheral, std::string name,
                    std::shared_ptr<Platform::Bluetooth::MainThreadHandOff> handOff);
    bool isWrapped(const Peripheral& peripheral) const { return &peripheral == peripheral_.get(); }
    // Every delegate registered now, one at a time on the main thread, each only while it
    // is still registered.
    void fanOut(const Report& report);
    bool isDelegate(BluetoothDeviceDelegate* delegate) const;

    const PeripheralPtr peripheral_;
    const std::string name_;
    const std::shared_ptr<Platform::Bluetooth::MainThreadHandOff> handOff_;
    mutable std::mutex delegatesMutex_;
    std::vector<BluetoothDeviceDelegate*> delegates_;
};
