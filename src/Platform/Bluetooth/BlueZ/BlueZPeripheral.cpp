/*
 * Holds a device's last known state and passes its requests on to the client. The setters and
 * getters meet at one mutex, so the radio's thread can write while another thread reads. Requests
 * take no lock: each one adds the device's identifier and hands its arguments to the client.
 * Results come back through the setters and the delegate, not as return values.
 */
#include "Platform/Bluetooth/BlueZ/BlueZPeripheral.h"

#include "Platform/Bluetooth/BlueZ/BlueZClient.h"

namespace Platform::Bluetooth::BlueZ {

namespace {

// A signal strength never read: the radio's "not available".
constexpr int kNoRSSI = 127;

} // namespace

// The client keeps its peripherals by shared pointer, so a strong pointer back would form a cycle
// and neither would ever be freed.
BlueZPeripheral::BlueZPeripheral(Uuid identifier, std::weak_ptr<BlueZClient> client)
    : identifier_(identifier), client_(std::move(client))
{
}

// Returns a copy made under the lock; a reference would let the caller read the string while
// setName replaces it.
std::string BlueZPeripheral::name() const
{
    std::lock_guard lock(mutex_);
    return name_;
}

bool BlueZPeripheral::isConnected() const
{
    std::lock_guard lock(mutex_);
    return connected_;
}

// Gives 127 until setRSSI has been called once, so callers must not take that number for a
// measured strength.
int BlueZPeripheral::rssi() const
{
    std::lock_guard lock(mutex_);
    return rssi_.value_or(kNoRSSI);
}

// Unlike rssi(), this keeps "never read" apart from a value, as an empty optional.
std::optional<int> BlueZPeripheral::lastRSSI() const
{
    std::lock_guard lock(mutex_);
    return rssi_;
}

// The list is copied under the lock, but the Service objects in it are shared with the radio's
// side; the mutex does not guard their contents.
std::vector<std::shared_ptr<Service>> BlueZPeripheral::services() const
{
    std::lock_guard lock(mutex_);
    return services_;
}

void BlueZPeripheral::setName(std::string name)
{
    std::lock_guard lock(mutex_);
    name_ = std::move(name);
}

void BlueZPeripheral::setConnected(bool connected)
{
    std::lock_guard lock(mutex_);
    connected_ = connected;
}

void BlueZPeripheral::setRSSI(int rssi)
{
    std::lock_guard lock(mutex_);
    rssi_ = rssi;
}

// Replaces the whole list at once, so a reader sees either the old services or the new ones, never
// a mixture.
void BlueZPeripheral::setServices(std::vector<std::shared_ptr<Service>> services)
{
    std::lock_guard lock(mutex_);
    services_ = std::move(services);
}

// The locked pointer keeps the client alive for the length of the call. Once the client is gone
// the request is dropped without a report to the delegate, and the same holds for every request
// below.
void BlueZPeripheral::discoverServices(std::optional<std::vector<Uuid>> uuids)
{
    if (auto client = client_.lock())
        client->discoverServices(identifier_, std::move(uuids));
}

void BlueZPeripheral::discoverIncludedServices(std::optional<std::vector<Uuid>> uuids,
                                               const std::shared_ptr<Service>& service)
{
    if (auto client = client_.lock())
        client->discoverIncludedServices(identifier_, std::move(uuids), service);
}

void BlueZPeripheral::discoverCharacteristics(std::optional<std::vector<Uuid>> uuids,
                                              const std::shared_ptr<Service>& service)
{
    if (auto client = client_.lock())
        client->discoverCharacteristics(identifier_, std::move(uuids), service);
}

void BlueZPeripheral::discoverDescriptors(const std::shared_ptr<Characteristic>& characteristic)
{
    if (auto client = client_.lock())
        client->discoverDescriptors(identifier_, characteristic);
}

void BlueZPeripheral::readValue(const std::shared_ptr<Characteristic>& characteristic)
{
    if (auto client = client_.lock())
        client->readValue(identifier_, characteristic);
}

void BlueZPeripheral::readValue(const std::shared_ptr<Descriptor>& descriptor)
{
    if (auto client = client_.lock())
        client->readValue(identifier_, descriptor);
}

// The client takes the data by value, so the caller may reuse its buffer as soon as this returns.
void BlueZPeripheral::writeValue(const Bytes& data, const std::shared_ptr<Characteristic>& characteristic,
                                 WriteType type)
{
    if (auto client = client_.lock())
        client->writeValue(identifier_, data, characteristic, type);
}

void BlueZPeripheral::writeValue(const Bytes& data, const std::shared_ptr<Descriptor>& descriptor)
{
    if (auto client = client_.lock())
        client->writeValue(identifier_, data, descriptor);
}

void BlueZPeripheral::setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic)
{
    if (auto client = client_.lock())
        client->setNotifyValue(identifier_, enabled, characteristic);
}

void BlueZPeripheral::readRSSI()
{
    if (auto client = client_.lock())
        client->readRSSI(identifier_);
}

} // namespace Platform::Bluetooth::BlueZ
