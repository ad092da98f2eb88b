/*
 * Guards the changeable parts of discovered attributes, so one thread can fill them while another
 * reads. Getters return copies made under the lock: a caller can walk a list freely, but it is a
 * snapshot that later additions do not reach. Each object has its own mutex and no method here
 * takes a second one, so no lock order is needed.
 */
#include "Platform/Bluetooth/GattObjects.h"

#include <algorithm>

namespace Platform::Bluetooth {

// None until the first setValue; an empty value that was set is still a value.
std::optional<Bytes> Descriptor::value() const
{
    std::lock_guard lock(mutex_);
    return value_;
}

void Descriptor::setValue(Bytes value)
{
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
}

std::optional<Bytes> Characteristic::value() const
{
    std::lock_guard lock(mutex_);
    return value_;
}

bool Characteristic::isNotifying() const
{
    std::lock_guard lock(mutex_);
    return notifying_;
}

std::vector<std::shared_ptr<Descriptor>> Characteristic::descriptors() const
{
    std::lock_guard lock(mutex_);
    // Copies the pointers, not the descriptors, so later value changes show through an older list.
    return descriptors_;
}

void Characteristic::setValue(Bytes value)
{
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
}

void Characteristic::setNotifying(bool notifying)
{
    std::lock_guard lock(mutex_);
    notifying_ = notifying;
}

void Characteristic::addDescriptor(std::shared_ptr<Descriptor> descriptor)
{
    std::lock_guard lock(mutex_);
    // Compares pointers, so two descriptors with the same UUID are both kept.
    if (std::find(descriptors_.begin(), descriptors_.end(), descriptor) == descriptors_.end())
        descriptors_.push_back(std::move(descriptor));
}

std::vector<std::shared_ptr<Characteristic>> Service::characteristics() const
{
    std::lock_guard lock(mutex_);
    return characteristics_;
}

std::vector<std::shared_ptr<Service>> Service::includedServices() const
{
    std::lock_guard lock(mutex_);
    return included_;
}

void Service::addCharacteristic(std::shared_ptr<Characteristic> characteristic)
{
    std::lock_guard lock(mutex_);
    if (std::find(characteristics_.begin(), characteristics_.end(), characteristic) == characteristics_.end())
        characteristics_.push_back(std::move(characteristic));
}

void Service::addIncludedService(std::shared_ptr<Service> service)
{
    std::lock_guard lock(mutex_);
    // Search and insertion share one lock, so two threads adding the same service cannot both
    // insert it.
    if (std::find(included_.begin(), included_.end(), service) == included_.end())
        included_.push_back(std::move(service));
}

} // namespace Platform::Bluetooth
