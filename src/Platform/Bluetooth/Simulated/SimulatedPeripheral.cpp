/*
 * Plays a peripheral from a scripted table: a request queues a closure on the attached queue, and
 * the delegate hears the outcome when that closure runs. Requests go through answer, while notify
 * queues its own closure because the value has to change along with the report. Services move from
 * table_ to discovered_, and characteristics and descriptors onto their parent objects, only as
 * discovery answers run. mutex_ guards the table and the flags and is released before a delegate
 * or write handler is called, so both may call back into the peripheral. Until attach has supplied
 * a queue, requests go unanswered.
 */
#include "Platform/Bluetooth/Simulated/SimulatedPeripheral.h"

#include <algorithm>

namespace Platform::Bluetooth {

namespace {

// No list means no filter, while an empty list matches nothing.
bool Wanted(const std::optional<std::vector<Uuid>>& uuids, const Uuid& uuid)
{
    return !uuids || std::find(uuids->begin(), uuids->end(), uuid) != uuids->end();
}

} // namespace

SimulatedPeripheral::SimulatedPeripheral(Uuid identifier, std::string name, AdvertisementData advertisement, int rssi)
    : identifier_(identifier), name_(std::move(name)), advertisement_(std::move(advertisement)), rssi_(rssi)
{
}

void SimulatedPeripheral::addService(Uuid service, std::vector<Uuid> included)
{
    std::lock_guard lock(mutex_);
    table_.push_back({std::make_shared<Service>(service), {}, std::move(included)});
}

// The same object goes into the service's entry, for discovery, and into characteristics_, for
// lookup by UUID. addService has to come first: without a matching entry the characteristic can be
// looked up but is discovered under no service.
void SimulatedPeripheral::addCharacteristic(Uuid service, Uuid characteristic, std::uint32_t properties,
                                            std::optional<Bytes> value, WriteHandler onWrite)
{
    std::lock_guard lock(mutex_);
    auto made = std::make_shared<Characteristic>(characteristic, properties);
    if (value)
        made->setValue(*value);
    for (auto& entry : table_)
        if (entry.service->uuid() == service)
            entry.characteristics.push_back(made);
    characteristics_.push_back({made, std::move(onWrite), nullptr, {}});
}

void SimulatedPeripheral::addDescriptor(Uuid characteristic, Uuid descriptor, Bytes value)
{
    std::lock_guard lock(mutex_);
    for (auto& entry : characteristics_)
        if (entry.characteristic->uuid() == characteristic) {
            auto made = std::make_shared<Descriptor>(descriptor);
            // Copied, not moved: the loop goes on, and another characteristic with the same UUID
            // needs the value too.
            made->setValue(value);
            entry.descriptors.push_back(std::move(made));
        }
}

void SimulatedPeripheral::setWriteCheck(Uuid characteristic, WriteCheck check)
{
    std::lock_guard lock(mutex_);
    for (auto& entry : characteristics_)
        if (entry.characteristic->uuid() == characteristic)
            entry.check = check;
}

void SimulatedPeripheral::setServiceDiscoveryError(OptionalError error)
{
    std::lock_guard lock(mutex_);
    serviceError_ = std::move(error);
}

void SimulatedPeripheral::setCharacteristicDiscoveryError(OptionalError error)
{
    std::lock_guard lock(mutex_);
    characteristicError_ = std::move(error);
}

void SimulatedPeripheral::setConnectionRefusal(OptionalError error)
{
    std::lock_guard lock(mutex_);
    refusal_ = std::move(error);
}

void SimulatedPeripheral::setAnswers(bool answers)
{
    std::lock_guard lock(mutex_);
    answers_ = answers;
}

void SimulatedPeripheral::setRepeatsConfirmations(bool repeats)
{
    std::lock_guard lock(mutex_);
    repeats_ = repeats;
}

OptionalError SimulatedPeripheral::connectionRefusal() const
{
    std::lock_guard lock(mutex_);
    return refusal_;
}

void SimulatedPeripheral::attach(std::shared_ptr<SimulatedEventQueue> queue)
{
    std::lock_guard lock(mutex_);
    queue_ = std::move(queue);
}

void SimulatedPeripheral::setConnected(bool connected)
{
    std::lock_guard lock(mutex_);
    connected_ = connected;
}

bool SimulatedPeripheral::isConnected() const
{
    std::lock_guard lock(mutex_);
    return connected_;
}

int SimulatedPeripheral::rssi() const
{
    std::lock_guard lock(mutex_);
    return rssi_;
}

void SimulatedPeripheral::setRSSI(int rssi)
{
    std::lock_guard lock(mutex_);
    rssi_ = rssi;
}

void SimulatedPeripheral::setName(std::string name)
{
    std::lock_guard lock(mutex_);
    // Copy first, move second; the other way round name_ would be taken from a moved-from string.
    name_ = name;
    advertisement_.localName = std::move(name);
}

std::string SimulatedPeripheral::name() const
{
    std::lock_guard lock(mutex_);
    return name_;
}

AdvertisementData SimulatedPeripheral::advertisement() const
{
    std::lock_guard lock(mutex_);
    return advertisement_;
}

std::vector<std::shared_ptr<Service>> SimulatedPeripheral::services() const
{
    std::lock_guard lock(mutex_);
    // The vector is a snapshot, but the Service objects in it are shared with the table, so later
    // discoveries show through them.
    return discovered_;
}

bool SimulatedPeripheral::offersService(const Uuid& uuid) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(table_.begin(), table_.end(),
                       [&](const TableService& entry) { return entry.service->uuid() == uuid; });
}

std::shared_ptr<Characteristic> SimulatedPeripheral::tableCharacteristic(const Uuid& uuid) const
{
    std::lock_guard lock(mutex_);
    const TableCharacteristic* entry = findCharacteristic(uuid);
    return entry ? entry->characteristic : nullptr;
}

// Compares object identity, not UUID, so a Service made elsewhere is not found even if its UUID
// matches. The caller holds mutex_ and must drop the pointer before unlocking, since it points
// into table_.
const SimulatedPeripheral::TableService* SimulatedPeripheral::findService(const std::shared_ptr<Service>& service) const
{
    for (const auto& entry : table_)
        if (entry.service == service)
            return &entry;
    return nullptr;
}

// The first match wins when several entries share a UUID. It takes no lock because its callers
// already hold mutex_, which is not recursive.
const SimulatedPeripheral::TableCharacteristic* SimulatedPeripheral::findCharacteristic(const Uuid& uuid) const
{
    for (const auto& entry : characteristics_)
        if (entry.characteristic->uuid() == uuid)
            return &entry;
    return nullptr;
}

// answers_ is checked when the request is made, so switching answers off does not recall those
// already queued. The peripheral must be owned by a shared_ptr: otherwise the weak pointer is
// empty and each queued closure does nothing.
void SimulatedPeripheral::answer(std::function<void(PeripheralDelegate&, Peripheral&)> report, int times)
{
    std::shared_ptr<SimulatedEventQueue> queue;
    {
        std::lock_guard lock(mutex_);
        if (!answers_ || !queue_)
            return;
        queue = queue_;
    }
    // A queued answer must not keep the peripheral alive; if it is gone by then, the answer is
    // dropped.
    std::weak_ptr<SimulatedPeripheral> weak = weak_from_this();
    for (int i = 0; i < times; ++i)
        queue->post([weak, report] {
            auto self = weak.lock();
            if (!self)
                return;
            // The delegate is looked up when the answer runs, so one set after the request still
            // hears it.
            if (auto delegate = self->delegate())
                report(*delegate, *self);
        });
}

// The table is revealed when the answer arrives, as a radio's would be.
void SimulatedPeripheral::discoverServices(std::optional<std::vector<Uuid>> uuids)
{
    answer([uuids](PeripheralDelegate& d, Peripheral& p) {
        // The cast holds because answer passes the peripheral itself as p.
        auto& self = static_cast<SimulatedPeripheral&>(p);
        OptionalError error;
        {
            std::lock_guard lock(self.mutex_);
            error = self.serviceError_;
            // Repeated discoveries add up without duplicates: asking for A and then for everything
            // in a table of A and B leaves A, B. An injected error adds nothing and keeps what was
            // found before.
            if (!error)
                for (const auto& entry : self.table_)
                    if (Wanted(uuids, entry.service->uuid()) &&
                        std::find(self.discovered_.begin(), self.discovered_.end(), entry.service) ==
                            self.discovered_.end())
                        self.discovered_.push_back(entry.service);
        }
        // Called after the lock's block has ended, because a delegate that calls services() takes
        // the same mutex.
        d.peripheralDidDiscoverServices(p, error);
    });
}

// Included services are stored as UUIDs and matched against table_ only here, so services may be
// added in any order. If A includes B and C but only B is in the table, A gains B alone and the
// report still carries no error.
void SimulatedPeripheral::discoverIncludedServices(std::optional<std::vector<Uuid>> uuids,
                                                   const std::shared_ptr<Service>& service)
{
    answer([uuids, service](PeripheralDelegate& d, Peripheral& p) {
        auto& self = static_cast<SimulatedPeripheral&>(p);
        {
            std::lock_guard lock(self.mutex_);
            if (const TableService* entry = self.findService(service))
                for (const auto& other : self.table_)
                    if (Wanted(uuids, other.service->uuid()) &&
                        std::find(entry->included.begin(), entry->included.end(), other.service->uuid()) !=
                            entry->included.end())
                        service->addIncludedService(other.service);
        }
        d.peripheralDidDiscoverIncludedServices(p, service, std::nullopt);
    });
}

void SimulatedPeripheral::discoverCharacteristics(std::optional<std::vector<Uuid>> uuids,
                                                  const std::shared_ptr<Service>& service)
{
    int times = 1;
    {
        std::lock_guard lock(mutex_);
        // The number of reports is fixed at the time of the request; changing repeats_ later does
        // not affect those queued.
        times = repeats_ ? 2 : 1;
    }
    answer(
        [uuids, service](PeripheralDelegate& d, Peripheral& p) {
            auto& self = static_cast<SimulatedPeripheral&>(p);
            OptionalError error;
            {
                std::lock_guard lock(self.mutex_);
                // Read when the answer runs, so an error set after the request still applies. A
                // service that is not in the table gains nothing and is reported without an error
                // of its own.
                error = self.characteristicError_;
                if (const TableService* entry = self.findService(service); entry && !error)
                    for (const auto& characteristic : entry->characteristics)
                        if (Wanted(uuids, characteristic->uuid()))
                            service->addCharacteristic(characteristic);
            }
            d.peripheralDidDiscoverCharacteristics(p, service, error);
        },
        times);
}

void SimulatedPeripheral::discoverDescriptors(const std::shared_ptr<Characteristic>& characteristic)
{
    answer([characteristic](PeripheralDelegate& d, Peripheral& p) {
        auto& self = static_cast<SimulatedPeripheral&>(p);
        {
            std::lock_guard lock(self.mutex_);
            // The entry is found by UUID, but the descriptors are attached to the object the
            // caller passed in.
            if (const TableCharacteristic* entry = self.findCharacteristic(characteristic->uuid()))
                for (const auto& descriptor : entry->descriptors)
                    characteristic->addDescriptor(descriptor);
        }
        d.peripheralDidDiscoverDescriptors(p, characteristic, std::nullopt);
    });
}

void SimulatedPeripheral::readValue(const std::shared_ptr<Characteristic>& characteristic)
{
    answer([characteristic](PeripheralDelegate& d, Peripheral& p) {
        // The report carries no copy of the value: a delegate that looks at the characteristic
        // sees what it holds when the answer runs, not what it held at the request.
        d.peripheralDidUpdateValue(p, characteristic, std::nullopt);
    });
}

void SimulatedPeripheral::readValue(const std::shared_ptr<Descriptor>& descriptor)
{
    answer([descriptor](PeripheralDelegate& d, Peripheral& p) {
        d.peripheralDidUpdateDescriptorValue(p, descriptor, std::nullopt);
    });
}

// The handler and the check run at once on the caller's thread, before the confirmation is queued.
// A notification the handler sends to a subscriber therefore arrives ahead of the confirmation.
// The written bytes are not stored in the characteristic here; that is left to the handler.
void SimulatedPeripheral::writeValue(const Bytes& data, const std::shared_ptr<Characteristic>& characteristic,
                                     WriteType type)
{
    WriteHandler handler;
    WriteCheck check;
    int times = 1;
    {
        std::lock_guard lock(mutex_);
        if (const TableCharacteristic* entry = findCharacteristic(characteristic->uuid())) {
            // Both functions are copied out and called after unlocking, since a handler that calls
            // notify locks mutex_ again and would deadlock.
            handler = entry->onWrite;
            check = entry->check;
        }
        times = repeats_ ? 2 : 1;
    }
    if (handler)
        handler(*this, data);
    // The check runs for writes without response too, but its result is then reported to nobody.
    // With no check set, the write is confirmed.
    const OptionalError refusal = check ? check(data) : std::nullopt;
    if (type == WriteType::WithResponse)
        answer([characteristic, refusal](PeripheralDelegate& d,
                                         Peripheral& p) { d.peripheralDidWriteValue(p, characteristic, refusal); },
               times);
}

void SimulatedPeripheral::writeValue(const Bytes& data, const std::shared_ptr<Descriptor>& descriptor)
{
    // Unlike a characteristic write, this stores the data itself, and does so before the
    // confirmation arrives.
    descriptor->setValue(data);
    answer([descriptor](PeripheralDelegate& d, Peripheral& p) {
        d.peripheralDidWriteDescriptorValue(p, descriptor, std::nullopt);
    });
}

void SimulatedPeripheral::setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic)
{
    int times = 1;
    {
        std::lock_guard lock(mutex_);
        times = repeats_ ? 2 : 1;
    }
    // Takes effect at once, even when answers are off. A notify made right after this call is
    // therefore queued, behind the confirmation.
    characteristic->setNotifying(enabled);
    answer([characteristic](PeripheralDelegate& d,
                            Peripheral& p) { d.peripheralDidUpdateNotificationState(p, characteristic, std::nullopt); },
           times);
}

void SimulatedPeripheral::readRSSI()
{
    // No strength travels with the report; rssi() called from the delegate gives the value held at
    // that moment.
    answer([](PeripheralDelegate& d, Peripheral& p) { d.peripheralDidUpdateRSSI(p, std::nullopt); });
}

// A notification carries its value: it becomes the characteristic's value when it arrives,
// just before its report, so notifications sent in a row are each heard with their own.
void SimulatedPeripheral::notify(Uuid uuid, Bytes value)
{
    // This locks mutex_ itself, so it has to come before the block below.
    auto characteristic = tableCharacteristic(uuid);
    if (!characteristic)
        return;
    std::shared_ptr<SimulatedEventQueue> queue;
    {
        std::lock_guard lock(mutex_);
        // queue stays null when answers are off, nobody is subscribed or no queue is attached; the
        // value is then set directly, with no report.
        if (answers_ && characteristic->isNotifying())
            queue = queue_;
    }
    if (!queue) {
        characteristic->setValue(std::move(value));
        return;
    }
    std::weak_ptr<SimulatedPeripheral> weak = weak_from_this();
    queue->post([weak, characteristic, value = std::move(value)] {
        // Set before the peripheral is checked: the closure shares ownership of the
        // characteristic, which takes the value even if the peripheral is gone.
        characteristic->setValue(value);
        auto self = weak.lock();
        if (!self)
            return;
        if (auto delegate = self->delegate())
            delegate->peripheralDidUpdateValue(*self, characteristic, std::nullopt);
    });
}

} // namespace Platform::Bluetooth
