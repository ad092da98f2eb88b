/*
 * Each query tests a single flag through has(), against the properties the characteristic reports
 * at the time of the call; nothing is cached here.
 */
#pragma once
// One characteristic a service holds, and what its property bits allow.

#include "Platform/Bluetooth/GattObjects.h"

#include <memory>

class BluetoothCharacteristic {
public:
    // The pointer must not be null, since has() dereferences it without a check.
    explicit BluetoothCharacteristic(std::shared_ptr<Platform::Bluetooth::Characteristic> characteristic)
        : characteristic_(std::move(characteristic))
    {
    }

    const std::shared_ptr<Platform::Bluetooth::Characteristic>& characteristic() const { return characteristic_; }

    bool permitsBroadcast() const { return has(Platform::Bluetooth::Property::kBroadcast); }
    bool permitsRead() const { return has(Platform::Bluetooth::Property::kRead); }
    // Writing with and without a response are separate bits, so one being allowed says nothing
    // about the other.
    bool permitsWriteWithoutResponse() const { return has(Platform::Bluetooth::Property::kWriteWithoutResponse); }
    bool permitsWrite() const { return has(Platform::Bluetooth::Property::kWrite); }
    bool permitsNotifications() const { return has(Platform::Bluetooth::Property::kNotify); }
    bool permitsIndications() const { return has(Platform::Bluetooth::Property::kIndicate); }
    bool permitsAuthenticatedSignedWrites() const
    {
        return has(Platform::Bluetooth::Property::kAuthenticatedSignedWrites);
    }
    bool hasExtendedProperties() const { return has(Platform::Bluetooth::Property::kExtendedProperties); }
    bool notifyEncryptionRequired() const { return has(Platform::Bluetooth::Property::kNotifyEncryptionRequired); }
    bool indicateEncryptionRequired() const { return has(Platform::Bluetooth::Property::kIndicateEncryptionRequired); }

private:
    // With only kRead and kNotify set in the mask, permitsRead and permitsNotifications are true
    // and permitsWrite is false.
    bool has(std::uint32_t bit) const { return (characteristic_->properties() & bit) != 0; }

    // Shared ownership keeps the characteristic alive as long as this wrapper; being const, it
    // also rules out assigning one wrapper to another.
    const std::shared_ptr<Platform::Bluetooth::Characteristic> characteristic_;
};
