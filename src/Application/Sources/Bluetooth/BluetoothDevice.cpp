/*
 * Wraps one peripheral: requests go down to it, and its answers come back through the
 * peripheralDid... callbacks and are passed to the registered delegates. Each callback sends a
 * single kind of report, chosen in a fixed order: the error first, then the wrong device, then an
 * empty result where there is a list, then success. fanOut delivers that report through the
 * hand-off to each delegate still registered. The delegate list is guarded by delegatesMutex_,
 * which is never held while a delegate is being called.
 */
#include "Application/Sources/Bluetooth/BluetoothDevice.h"

#include <algorithm>

using Platform::Bluetooth::WriteType;

// The peripheral must not be null. When a living wrapper is returned, the name passed in is
// ignored and the wrapper keeps the one it was made with. A wrapper made with another hand-off
// does not match, so a new one is built and replaces it as the peripheral's delegate.
std::shared_ptr<BluetoothDevice> BluetoothDevice::Make(PeripheralPtr peripheral, std::string name,
                                                       std::shared_ptr<Platform::Bluetooth::MainThreadHandOff> handOff)
{
    // One wrapper a peripheral for each manager (each hand-off): a second would take the
    // answers its services wait for (a new scan lists a connected board again).
    if (auto living = std::dynamic_pointer_cast<BluetoothDevice>(peripheral->delegate());
        living && living->peripheral_ == peripheral && living->handOff_ == handOff)
        return living;
    std::shared_ptr<BluetoothDevice> device(
        new BluetoothDevice(std::move(peripheral), std::move(name), std::move(handOff)));
    // This has to wait until the shared pointer exists; the constructor could not yet hand one
    // out, so a wrapper built without Make would receive no answers.
    device->peripheral_->setDelegate(device);
    return device;
}

BluetoothDevice::BluetoothDevice(PeripheralPtr peripheral, std::string name,
                                 std::shared_ptr<Platform::Bluetooth::MainThreadHandOff> handOff)
    : peripheral_(std::move(peripheral)), name_(std::move(name)), handOff_(std::move(handOff))
{
}

BluetoothDevice::~BluetoothDevice() = default;

// Null and duplicates are refused with false, so a delegate is on the list at most once, gets each
// report once and leaves with one removeDelegate. The list holds plain pointers and owns nothing:
// a delegate must be off it by the time it is destroyed.
bool BluetoothDevice::addDelegate(BluetoothDeviceDelegate* delegate)
{
    std::lock_guard lock(delegatesMutex_);
    if (!delegate || std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end())
        return false;
    delegates_.push_back(delegate);
    return true;
}

// Returns false when the delegate was not on the list. Removal also works in the middle of a
// fan-out: the delegate may still be in the snapshot, but the check before its call then fails.
bool BluetoothDevice::removeDelegate(BluetoothDeviceDelegate* delegate)
{
    std::lock_guard lock(delegatesMutex_);
    const auto found = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (found == delegates_.end())
        return false;
    delegates_.erase(found);
    return true;
}

// Takes the lock itself, so fanOut calls it only after its own lock on the list has been released.
bool BluetoothDevice::isDelegate(BluetoothDeviceDelegate* delegate) const
{
    std::lock_guard lock(delegatesMutex_);
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

// Delegates are called in the order they were added. With A and B on the list, if A removes B
// during its report, B is skipped; if A adds C, C is not in the snapshot and first hears the next
// report.
void BluetoothDevice::fanOut(const Report& report)
{
    std::vector<BluetoothDeviceDelegate*> snapshot;
    {
        // The lock covers only the copy. Holding it during the calls would block a delegate that
        // adds or removes itself from within its report.
        std::lock_guard lock(delegatesMutex_);
        snapshot = delegates_;
    }
    // The check and the call both run on the main thread, where delegates come and go, so
    // a delegate that left (or was destroyed, which makes it leave) is never reached.
    for (BluetoothDeviceDelegate* delegate : snapshot)
        handOff_->run([this, delegate, &report] {
            if (isDelegate(delegate))
                report(*delegate);
        });
}

// Compares UUIDs, not objects, over the services and characteristics the peripheral lists at the
// moment. With none listed it returns false, so characteristics have to be discovered before they
// can be read, written or subscribed to through this class.
bool BluetoothDevice::hasCharacteristicWithUUID(const Uuid& uuid) const
{
    for (const auto& service : peripheral_->services())
        for (const auto& characteristic : service->characteristics())
            if (characteristic->uuid() == uuid)
                return true;
    return false;
}

// A null characteristic, or one whose UUID the peripheral does not list, is dropped silently: no
// request goes out and no delegate is told of a failure.
void BluetoothDevice::enableNotifications(const CharacteristicPtr& characteristic)
{
    if (characteristic && hasCharacteristicWithUUID(characteristic->uuid()))
        peripheral_->setNotifyValue(true, characteristic);
}

// Goes through the same check as enableNotifications, so a characteristic that is no longer listed
// is not switched off here either.
void BluetoothDevice::disableNotifications(const CharacteristicPtr& characteristic)
{
    if (characteristic && hasCharacteristicWithUUID(characteristic->uuid()))
        peripheral_->setNotifyValue(false, characteristic);
}

// The value is not returned; it is reported later through peripheralDidUpdateValue. A request
// dropped by the check brings no report, so a caller should not wait for one.
void BluetoothDevice::readValueForCharacteristic(const CharacteristicPtr& characteristic)
{
    if (characteristic && hasCharacteristicWithUUID(characteristic->uuid()))
        peripheral_->readValue(characteristic);
}

// The caller chooses the write type; permitsWrite and permitsWriteWithoutResponse are not
// consulted here. Only null and unlisted characteristics are held back.
void BluetoothDevice::writeData(const Bytes& data, const CharacteristicPtr& characteristic, bool withResponse)
{
    if (characteristic && hasCharacteristicWithUUID(characteristic->uuid()))
        peripheral_->writeValue(data, characteristic,
                                withResponse ? WriteType::WithResponse : WriteType::WithoutResponse);
}

// The optional filter is passed on untouched, so no list and an empty list remain two different
// requests.
void BluetoothDevice::discoverServices(std::optional<std::vector<Uuid>> uuids)
{
    peripheral_->discoverServices(std::move(uuids));
}

// The discovery requests pass their service or characteristic straight to the peripheral, without
// the null and UUID checks made for reads and writes of characteristics.
void BluetoothDevice::discoverIncludedServices(std::optional<std::vector<Uuid>> uuids, const ServicePtr& service)
{
    peripheral_->discoverIncludedServices(std::move(uuids), service);
}

void BluetoothDevice::discoverCharacteristics(std::optional<std::vector<Uuid>> uuids, const ServicePtr& service)
{
    peripheral_->discoverCharacteristics(std::move(uuids), service);
}

void BluetoothDevice::discoverDescriptorsForCharacteristic(const CharacteristicPtr& characteristic)
{
    peripheral_->discoverDescriptors(characteristic);
}

// Descriptors are not looked up among the listed services first; the request goes out as given.
void BluetoothDevice::readValueForDescriptor(const DescriptorPtr& descriptor) { peripheral_->readValue(descriptor); }

void BluetoothDevice::writeData(const Bytes& data, const DescriptorPtr& descriptor)
{
    peripheral_->writeValue(data, descriptor);
}

void BluetoothDevice::updateRSSI() { peripheral_->readRSSI(); }

// Signal strength has no wrong-device report: any answer is taken as this peripheral's.
void BluetoothDevice::peripheralDidUpdateRSSI(Peripheral&, const OptionalError& error)
{
    // Returning the fan-out ends the callback, so a failure is never followed by a success report.
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceFailedUpdateRSSI(*this, *error); });
    // Read once before the fan-out, so that every delegate gets the same figure even if the signal
    // changes between calls.
    const int rssi = peripheral_->rssi();
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidUpdateRSSI(*this, rssi); });
}

// The error is tested before the peripheral, so an error is reported as a failure even when it
// comes from another peripheral. Without an error, a foreign peripheral gives the wrong-device
// report, an empty list the no-services report, and a list of two services one report carrying
// both.
void BluetoothDevice::peripheralDidDiscoverServices(Peripheral& peripheral, const OptionalError& error)
{
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceFailedDiscoverServices(*this, *error); });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverServicesForWrongDevice(*this); });
    // A copy taken once: all delegates get the same list, even if one of them starts a new
    // discovery during its report.
    const auto services = peripheral.services();
    if (services.empty())
        return fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverNoServices(*this); });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverServices(*this, services); });
}

// The service asked about goes along with each report, so a delegate with several requests under
// way can tell the answers apart.
void BluetoothDevice::peripheralDidDiscoverIncludedServices(Peripheral& peripheral, const ServicePtr& service,
                                                            const OptionalError& error)
{
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceFailedDiscoverIncludedServices(*this, service, *error);
        });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceDidDiscoverIncludedServicesForWrongDevice(*this, service);
        });
    // The service is dereferenced only from here on; the failure and wrong-device reports pass it
    // along unread, while an answer without an error must carry a real one.
    const auto included = service->includedServices();
    if (included.empty())
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverNoIncludedServices(*this, service); });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverIncludedServices(*this, included, service); });
}

void BluetoothDevice::peripheralDidDiscoverCharacteristics(Peripheral& peripheral, const ServicePtr& service,
                                                           const OptionalError& error)
{
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceFailedDiscoverCharacteristics(*this, service, *error);
        });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceDidDiscoverCharacteristicsForWrongDevice(*this, service);
        });
    // An empty list is not an error: it gets its own report, so a delegate waiting for
    // characteristics still hears that the search has ended.
    const auto characteristics = service->characteristics();
    if (characteristics.empty())
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverNoCharacteristics(*this, service); });
    fanOut([&](BluetoothDeviceDelegate& d) {
        d.bluetoothDeviceDidDiscoverCharacteristics(*this, characteristics, service);
    });
}

// The same order of cases, keyed by characteristic instead of service; here too the characteristic
// is read only once the error and the device have been checked.
void BluetoothDevice::peripheralDidDiscoverDescriptors(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                                       const OptionalError& error)
{
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceFailedDiscoverDescriptors(*this, characteristic, *error);
        });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceDidDiscoverDescriptorsForWrongDevice(*this, characteristic);
        });
    const auto descriptors = characteristic->descriptors();
    if (descriptors.empty())
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidDiscoverNoDescriptors(*this, characteristic); });
    fanOut([&](BluetoothDeviceDelegate& d) {
        d.bluetoothDeviceDidDiscoverDescriptors(*this, descriptors, characteristic);
    });
}

// There is no empty case, because the value is not examined. Delegates get the characteristic and
// read the value from it themselves, so an empty value arrives as an ordinary update.
void BluetoothDevice::peripheralDidUpdateValue(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                               const OptionalError& error)
{
    if (error)
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceFailedUpdateValue(*this, characteristic, *error); });
    if (!isWrapped(peripheral))
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidUpdateValueForWrongDevice(*this, characteristic); });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidUpdateValue(*this, characteristic); });
}

// Only the descriptor is passed on; a delegate that needs the characteristic it belongs to has to
// know it already.
void BluetoothDevice::peripheralDidUpdateDescriptorValue(Peripheral& peripheral, const DescriptorPtr& descriptor,
                                                         const OptionalError& error)
{
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceFailedUpdateDescriptorValue(*this, descriptor, *error);
        });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceDidUpdateDescriptorValueForWrongDevice(*this, descriptor);
        });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidUpdateDescriptorValue(*this, descriptor); });
}

// Success names the characteristic but not the bytes written, so a delegate with several writes to
// one characteristic has to keep track of them itself.
void BluetoothDevice::peripheralDidWriteValue(Peripheral& peripheral, const CharacteristicPtr& characteristic,
                                              const OptionalError& error)
{
    if (error)
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceFailedWriteData(*this, characteristic, *error); });
    if (!isWrapped(peripheral))
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidWriteDataForWrongDevice(*this, characteristic); });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidWriteData(*this, characteristic); });
}

// Has reports of its own, apart from those for characteristic writes, although both requests start
// in an overload of writeData.
void BluetoothDevice::peripheralDidWriteDescriptorValue(Peripheral& peripheral, const DescriptorPtr& descriptor,
                                                        const OptionalError& error)
{
    if (error)
        return fanOut(
            [&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceFailedWriteDescriptorData(*this, descriptor, *error); });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceDidWriteDescriptorDataForWrongDevice(*this, descriptor);
        });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidWriteDescriptorData(*this, descriptor); });
}

// Answers both enableNotifications and disableNotifications with the same report, which does not
// say whether notifications are now on or off; a delegate has to find that out from the
// characteristic.
void BluetoothDevice::peripheralDidUpdateNotificationState(Peripheral& peripheral,
                                                           const CharacteristicPtr& characteristic,
                                                           const OptionalError& error)
{
    if (error)
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceFailedUpdateNotificationState(*this, characteristic, *error);
        });
    if (!isWrapped(peripheral))
        return fanOut([&](BluetoothDeviceDelegate& d) {
            d.bluetoothDeviceDidUpdateNotificationStateForWrongDevice(*this, characteristic);
        });
    fanOut([&](BluetoothDeviceDelegate& d) { d.bluetoothDeviceDidUpdateNotificationState(*this, characteristic); });
}
