/*
 * Receives the outcome of Bluetooth operations as callbacks with empty bodies, so a listener
 * overrides just the ones it needs. The callbacks are grouped by operation: discoveries have four
 * outcomes, notification, value and write reports have three, and RSSI has two. Each call passes
 * the reporting device, which lets one listener serve several devices. Where an operation concerns
 * a service, characteristic or descriptor, that object comes along too, so the listener can match
 * the report to its request.
 */
#pragma once
// What a BluetoothDevice tells its delegates, on the main thread. Each peripheral answer
// becomes exactly one of: a failure (it carried an error), a wrong-device report (it came
// from another peripheral), nothing found (a discovery found an empty list) or success.

#include "Platform/Bluetooth/BluetoothTypes.h"
#include "Platform/Bluetooth/GattObjects.h"

#include <memory>
#include <vector>

// Declared rather than included, since BluetoothDevice.h includes this header; references need no
// full type.
class BluetoothDevice;

class BluetoothDeviceDelegate {
public:
    using Error = Platform::Bluetooth::Error;
    using ServicePtr = std::shared_ptr<Platform::Bluetooth::Service>;
    using CharacteristicPtr = std::shared_ptr<Platform::Bluetooth::Characteristic>;
    using DescriptorPtr = std::shared_ptr<Platform::Bluetooth::Descriptor>;

    // Does not unregister the listener. BluetoothDevice keeps plain pointers, so a listener must
    // call removeDelegate before it is destroyed.
    virtual ~BluetoothDeviceDelegate() = default;

    virtual void bluetoothDeviceDidUpdateRSSI(BluetoothDevice&, int /*rssi*/) {}
    virtual void bluetoothDeviceFailedUpdateRSSI(BluetoothDevice&, const Error&) {}

    // The list is passed by reference. Copy the vector or its shared pointers to keep the services
    // beyond the call.
    virtual void bluetoothDeviceDidDiscoverServices(BluetoothDevice&, const std::vector<ServicePtr>&) {}
    virtual void bluetoothDeviceFailedDiscoverServices(BluetoothDevice&, const Error&) {}
    virtual void bluetoothDeviceDidDiscoverServicesForWrongDevice(BluetoothDevice&) {}
    virtual void bluetoothDeviceDidDiscoverNoServices(BluetoothDevice&) {}

    // The list holds the services found; the last argument is the service that includes them. The
    // failure report below puts that parent before the error.
    virtual void bluetoothDeviceDidDiscoverIncludedServices(BluetoothDevice&, const std::vector<ServicePtr>&,
                                                            const ServicePtr&)
    {
    }
    virtual void bluetoothDeviceFailedDiscoverIncludedServices(BluetoothDevice&, const ServicePtr&, const Error&) {}
    virtual void bluetoothDeviceDidDiscoverIncludedServicesForWrongDevice(BluetoothDevice&, const ServicePtr&) {}
    virtual void bluetoothDeviceDidDiscoverNoIncludedServices(BluetoothDevice&, const ServicePtr&) {}

    // Carries the characteristic but not whether notifications went on or off, so a listener that
    // uses both must tell them apart itself.
    virtual void bluetoothDeviceDidUpdateNotificationState(BluetoothDevice&, const CharacteristicPtr&) {}
    virtual void bluetoothDeviceFailedUpdateNotificationState(BluetoothDevice&, const CharacteristicPtr&, const Error&)
    {
    }
    virtual void bluetoothDeviceDidUpdateNotificationStateForWrongDevice(BluetoothDevice&, const CharacteristicPtr&) {}

    virtual void bluetoothDeviceDidDiscoverCharacteristics(BluetoothDevice&, const std::vector<CharacteristicPtr>&,
                                                           const ServicePtr&)
    {
    }
    virtual void bluetoothDeviceDidDiscoverCharacteristicsForWrongDevice(BluetoothDevice&, const ServicePtr&) {}
    virtual void bluetoothDeviceFailedDiscoverCharacteristics(BluetoothDevice&, const ServicePtr&, const Error&) {}
    virtual void bluetoothDeviceDidDiscoverNoCharacteristics(BluetoothDevice&, const ServicePtr&) {}

    // The parent here is a characteristic, not a service as in the characteristic discovery above.
    virtual void bluetoothDeviceDidDiscoverDescriptors(BluetoothDevice&, const std::vector<DescriptorPtr>&,
                                                       const CharacteristicPtr&)
    {
    }
    virtual void bluetoothDeviceDidDiscoverDescriptorsForWrongDevice(BluetoothDevice&, const CharacteristicPtr&) {}
    virtual void bluetoothDeviceFailedDiscoverDescriptors(BluetoothDevice&, const CharacteristicPtr&, const Error&) {}
    virtual void bluetoothDeviceDidDiscoverNoDescriptors(BluetoothDevice&, const CharacteristicPtr&) {}

    // The new bytes are not an argument; only the characteristic they belong to is passed.
    virtual void bluetoothDeviceDidUpdateValue(BluetoothDevice&, const CharacteristicPtr&) {}
    virtual void bluetoothDeviceDidUpdateValueForWrongDevice(BluetoothDevice&, const CharacteristicPtr&) {}
    virtual void bluetoothDeviceFailedUpdateValue(BluetoothDevice&, const CharacteristicPtr&, const Error&) {}

    // Named apart from the characteristic reports instead of overloading them, so overriding one
    // does not hide the other in a derived class.
    virtual void bluetoothDeviceDidUpdateDescriptorValue(BluetoothDevice&, const DescriptorPtr&) {}
    virtual void bluetoothDeviceDidUpdateDescriptorValueForWrongDevice(BluetoothDevice&, const DescriptorPtr&) {}
    virtual void bluetoothDeviceFailedUpdateDescriptorValue(BluetoothDevice&, const DescriptorPtr&, const Error&) {}

    // Tells which characteristic was written, not which data; a listener with several writes under
    // way to one characteristic must keep their order itself.
    virtual void bluetoothDeviceDidWriteData(BluetoothDevice&, const CharacteristicPtr&) {}
    virtual void bluetoothDeviceDidWriteDataForWrongDevice(BluetoothDevice&, const CharacteristicPtr&) {}
    virtual void bluetoothDeviceFailedWriteData(BluetoothDevice&, const CharacteristicPtr&, const Error&) {}

    virtual void bluetoothDeviceDidWriteDescriptorData(BluetoothDevice&, const DescriptorPtr&) {}
    virtual void bluetoothDeviceDidWriteDescriptorDataForWrongDevice(BluetoothDevice&, const DescriptorPtr&) {}
    virtual void bluetoothDeviceFailedWriteDescriptorData(BluetoothDevice&, const DescriptorPtr&, const Error&) {}
};
