/*
 * Turns a device's broad callbacks into reports about one service and the characteristics wanted
 * from it. start() asks for services, the device's answer picks the matching one and asks for its
 * characteristics, and each wanted one found is wrapped and kept. From then on requests look a
 * characteristic up by identifier and hand it to the device, while results come back later through
 * the device callbacks and are passed to the delegate. The device pointer may go away before this
 * object does: requests are then refused, but held characteristics can still be looked up.
 */
#include "Application/Sources/Bluetooth/BluetoothService.h"

#include <algorithm>

BluetoothService::BluetoothService(std::shared_ptr<BluetoothDevice> device, BluetoothServiceDelegate* delegate,
                                   std::optional<std::string> serviceUUID, std::vector<Uuid> characteristicUUIDs)
    : device_(std::move(device)), delegate_(delegate), characteristicUUIDs_(std::move(characteristicUUIDs))
{
    if (serviceUUID)
        serviceUUID_ = Uuid::Parse(*serviceUUID);
    // Registration waits for the constructor body, when every member, including those declared
    // after device_, is built and the service identifier is set. A callback therefore cannot meet
    // a half-built object.
    if (device_)
        device_->addDelegate(this);
}

// The device was given a plain pointer to this object, so the registration has to end before the
// memory does.
BluetoothService::~BluetoothService() { resetDevice(); }

void BluetoothService::resetDevice()
{
    // Deregistering needs the pointer, so it comes before the reset. A second call finds no device
    // and does nothing, which lets the destructor follow an explicit resetDevice().
    if (device_)
        device_->removeDelegate(this);
    device_.reset();
}

void BluetoothService::start()
{
    if (!device_)
        return;
    // The flag is read again when the answer arrives, so it should be set before start() and left
    // alone until then. Switched off in between, the full list would be searched for the one
    // identifier instead.
    if (discoverAllServices_ || !serviceUUID_)
        device_->discoverServices(std::nullopt);
    else
        device_->discoverServices(std::vector<Uuid>{*serviceUUID_});
}

bool BluetoothService::isWanted(const Uuid& uuid) const
{
    return discoverAllCharacteristics_ ||
           std::find(characteristicUUIDs_.begin(), characteristicUUIDs_.end(), uuid) != characteristicUUIDs_.end();
}

// The characteristic object itself: two services of a device may hold characteristics of
// the same identifier (the alert level of the immediate-alert and the link-loss services).
bool BluetoothService::holds(const CharacteristicPtr& characteristic) const
{
    return std::any_of(characteristics_.begin(), characteristics_.end(),
                       [&](const auto& held) { return held->characteristic() == characteristic; });
}

const BluetoothCharacteristic* BluetoothService::characteristicWithUUID(const Uuid& uuid) const
{
    // The first one discovered wins. The list owns the wrappers through unique_ptr, so a returned
    // pointer stays valid when later discoveries make the vector grow.
    for (const auto& held : characteristics_)
        if (held->characteristic()->uuid() == uuid)
            return held.get();
    return nullptr;
}

// The request methods share this pattern: false means the characteristic is not held or the device
// is gone, and true means no more than that the device was asked. The outcome arrives later in a
// callback.
bool BluetoothService::enableNotifications(const Uuid& uuid)
{
    const BluetoothCharacteristic* held = characteristicWithUUID(uuid);
    if (!held || !device_)
        return false;
    device_->enableNotifications(held->characteristic());
    return true;
}

bool BluetoothService::disableNotifications(const Uuid& uuid)
{
    const BluetoothCharacteristic* held = characteristicWithUUID(uuid);
    if (!held || !device_)
        return false;
    device_->disableNotifications(held->characteristic());
    return true;
}

bool BluetoothService::readCharacteristic(const Uuid& uuid)
{
    const BluetoothCharacteristic* held = characteristicWithUUID(uuid);
    if (!held || !device_)
        return false;
    device_->readValueForCharacteristic(held->characteristic());
    return true;
}

bool BluetoothService::writeCharacteristic(const Uuid& uuid, const Bytes& data, bool withResponse)
{
    const BluetoothCharacteristic* held = characteristicWithUUID(uuid);
    if (!held || !device_)
        return false;
    device_->writeData(data, held->characteristic(), withResponse);
    return true;
}

std::optional<BluetoothService::Bytes> BluetoothService::getDataForCharacteristic(const Uuid& uuid) const
{
    const BluetoothCharacteristic* held = characteristicWithUUID(uuid);
    // No device is needed here, so the last value can still be fetched after resetDevice().
    return held ? held->characteristic()->value() : std::nullopt;
}

void BluetoothService::updateRSSI()
{
    if (device_)
        device_->updateRSSI();
}

// Holding every characteristic, or wanting none by name, asks the radio for all of them.
void BluetoothService::askForCharacteristics(const ServicePtr& service)
{
    // The device is used unchecked; the one caller, the service discovery callback, has already
    // tested it.
    if (discoverAllCharacteristics_ || characteristicUUIDs_.empty())
        device_->discoverCharacteristics(std::nullopt, service);
    else
        device_->discoverCharacteristics(characteristicUUIDs_, service);
}

void BluetoothService::bluetoothDeviceDidUpdateRSSI(BluetoothDevice&, int rssi)
{
    if (delegate_)
        delegate_->bluetoothServiceDidUpdateRSSI(*this, rssi);
}

void BluetoothService::bluetoothDeviceDidDiscoverServices(BluetoothDevice&, const std::vector<ServicePtr>& services)
{
    if (!device_)
        return;
    // In this mode service_ is not assigned, and the characteristic callback accepts results from
    // whichever service they belong to.
    if (discoverAllServices_) {
        for (const auto& service : services)
            askForCharacteristics(service);
        return;
    }
    // Forgetting the earlier match first matters on a repeated discovery: if the service is
    // missing from the new list, service() gives null and late characteristics of the old one are
    // turned away.
    service_.reset();
    const auto match = std::find_if(services.begin(), services.end(),
                                    [this](const ServicePtr& s) { return serviceUUID_ && s->uuid() == *serviceUUID_; });
    if (match == services.end())
        return;
    service_ = *match;
    askForCharacteristics(service_);
}

void BluetoothService::bluetoothDeviceFailedDiscoverServices(BluetoothDevice&, const Error& error)
{
    if (delegate_)
        delegate_->bluetoothServiceFailedDiscoverServices(*this, error);
}

void BluetoothService::bluetoothDeviceDidDiscoverCharacteristics(BluetoothDevice&,
                                                                 const std::vector<CharacteristicPtr>& found,
                                                                 const ServicePtr& service)
{
    // Another service's characteristics are not ours, even under an identifier we want.
    if (!discoverAllServices_ && service != service_)
        return;
    for (const auto& characteristic : found) {
        const Uuid uuid = characteristic->uuid();
        // A repeated discovery adds nothing and reports nothing for an identifier already held.
        // When all services are searched and two of them share an identifier, the first found is
        // kept, and value reports for the second then fail holds().
        if (!isWanted(uuid) || hasCharacteristicWithUUID(uuid))
            continue;
        // Stored before the delegate is told, so the delegate can read, write or subscribe to it
        // from inside the call.
        characteristics_.push_back(std::make_unique<BluetoothCharacteristic>(characteristic));
        if (delegate_)
            delegate_->bluetoothServiceDidDiscoverCharacteristic(*this, uuid);
    }
}

void BluetoothService::bluetoothDeviceFailedDiscoverCharacteristics(BluetoothDevice&, const ServicePtr&,
                                                                    const Error& error)
{
    if (delegate_)
        delegate_->bluetoothServiceFailedDiscoverCharacteristics(*this, error);
}

// The delegate gets the identifier without the value, and fetches the bytes with
// getDataForCharacteristic().
void BluetoothService::bluetoothDeviceDidUpdateValue(BluetoothDevice&, const CharacteristicPtr& characteristic)
{
    if (delegate_ && holds(characteristic))
        delegate_->bluetoothServiceDidUpdateCharacteristic(*this, characteristic->uuid());
}

void BluetoothService::bluetoothDeviceFailedUpdateValue(BluetoothDevice&, const CharacteristicPtr& characteristic,
                                                        const Error& error)
{
    if (delegate_ && holds(characteristic))
        delegate_->bluetoothServiceFailedUpdateValue(*this, characteristic->uuid(), error);
}

void BluetoothService::bluetoothDeviceDidWriteData(BluetoothDevice&, const CharacteristicPtr& characteristic)
{
    if (delegate_ && holds(characteristic))
        delegate_->bluetoothServiceDidWriteCharacteristic(*this, characteristic->uuid());
}

// Every characteristic's subscription change is passed on, wanted or not: the standard
// services learn of subscriptions they did not ask for this way.
void BluetoothService::bluetoothDeviceDidUpdateNotificationState(BluetoothDevice&,
                                                                 const CharacteristicPtr& characteristic)
{
    // The new state is not passed along. A delegate looks up the characteristic to learn it, and
    // must expect null for one that is not held.
    if (delegate_)
        delegate_->bluetoothServiceDidUpdateNotificationState(*this, characteristic->uuid());
}
