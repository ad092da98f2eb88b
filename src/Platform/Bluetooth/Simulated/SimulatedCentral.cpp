/*
 * Plays the central role in memory, with added peripherals standing in for devices in range.
 * Answers go to the delegate through queue_, which the peripherals are also given. Sightings,
 * connections and disconnections check the state again when their posted step runs, so a stopped
 * scan, a withdrawn request or a lost radio still counts. mutex_ guards the state and is released
 * before the delegate is called, which lets the delegate call back into the central.
 */
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"

#include <algorithm>

namespace Platform::Bluetooth {

SimulatedCentral::SimulatedCentral(SimulatedEventQueue::Delivery delivery)
    : queue_(std::make_shared<SimulatedEventQueue>(delivery))
{
}

// Posted steps capture a bare this, so the queue is stopped before the members are destroyed.
SimulatedCentral::~SimulatedCentral() { queue_->stop(); }

void SimulatedCentral::addPeripheral(const std::shared_ptr<SimulatedPeripheral>& peripheral)
{
    // The peripheral gets its queue before scans and lookups can find it.
    peripheral->attach(queue_);
    std::lock_guard lock(mutex_);
    peripherals_.push_back(peripheral);
}

void SimulatedCentral::setRadioState(RadioState state)
{
    // The state changes inside the posted step, so it keeps its place among the other queued
    // events.
    queue_->post([this, state] {
        {
            std::lock_guard lock(mutex_);
            state_ = state;
            // Leaving PoweredOn ends the scan, and powering on again does not resume it; that
            // takes a new scanForPeripherals.
            if (state != RadioState::PoweredOn)
                scanning_ = false;
        }
        if (delegate_)
            delegate_->centralDidUpdateState(*this);
    });
}

RadioState SimulatedCentral::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

// Reads scanServices_ without locking, so the caller must hold mutex_. No filter matches every
// peripheral, while an empty list matches none.
bool SimulatedCentral::advertises(const SimulatedPeripheral& peripheral) const
{
    if (!scanServices_)
        return true;
    return std::any_of(scanServices_->begin(), scanServices_->end(),
                       [&](const Uuid& uuid) { return peripheral.offersService(uuid); });
}

void SimulatedCentral::reportSighting(const std::shared_ptr<SimulatedPeripheral>& peripheral)
{
    queue_->post([this, peripheral] {
        {
            std::lock_guard lock(mutex_);
            if (!scanning_ || state_ != RadioState::PoweredOn || !advertises(*peripheral))
                return;
            // The insertion fails for a peripheral already reported in this scan. With duplicates
            // off, two sightings of one device give one report; with them on, two.
            if (!reported_.insert(peripheral.get()).second && !allowDuplicates_)
                return;
        }
        if (delegate_)
            delegate_->centralDidDiscoverPeripheral(*this, peripheral, peripheral->advertisement(), peripheral->rssi());
    });
}

void SimulatedCentral::scanForPeripherals(std::optional<std::vector<Uuid>> services, bool allowDuplicates)
{
    std::vector<std::shared_ptr<SimulatedPeripheral>> inRange;
    {
        std::lock_guard lock(mutex_);
        scanning_ = true;
        allowDuplicates_ = allowDuplicates;
        scanServices_ = std::move(services);
        // Forgetting earlier reports lets a new scan announce the same devices again.
        reported_.clear();
        inRange = peripherals_;
    }
    // Done after the lock is released, as each posted step takes mutex_ itself. A scan queues one
    // sighting per known peripheral; further ones come from advertise.
    for (const auto& peripheral : inRange)
        reportSighting(peripheral);
}

void SimulatedCentral::advertise(const std::shared_ptr<SimulatedPeripheral>& peripheral) { reportSighting(peripheral); }

void SimulatedCentral::stopScan()
{
    std::lock_guard lock(mutex_);
    scanning_ = false;
}

bool SimulatedCentral::isScanning() const
{
    std::lock_guard lock(mutex_);
    return scanning_;
}

std::optional<std::vector<Uuid>> SimulatedCentral::scanServices() const
{
    std::lock_guard lock(mutex_);
    return scanServices_;
}

bool SimulatedCentral::scanAllowsDuplicates() const
{
    std::lock_guard lock(mutex_);
    return allowDuplicates_;
}

std::vector<ConnectionOptions> SimulatedCentral::connectRequests() const
{
    std::lock_guard lock(mutex_);
    return connectRequests_;
}

// Matches by object, not by identifier, and so recovers the simulated type without a cast. Null
// for a peripheral that was never added.
std::shared_ptr<SimulatedPeripheral> SimulatedCentral::find(const PeripheralPtr& peripheral) const
{
    std::lock_guard lock(mutex_);
    for (const auto& candidate : peripherals_)
        if (candidate == peripheral)
            return candidate;
    return nullptr;
}

void SimulatedCentral::connect(const PeripheralPtr& peripheral, const ConnectionOptions& options)
{
    auto simulated = find(peripheral);
    {
        std::lock_guard lock(mutex_);
        // Recorded even for an unknown peripheral, so connectRequests shows every attempt.
        connectRequests_.push_back(options);
        // A set holds one entry per peripheral: two connects before the first answer share it, the
        // first step erases it, and the second then stays silent.
        if (simulated)
            pendingConnects_.insert(simulated.get());
    }
    if (!simulated)
        return; // not one of ours: never answers, as a device out of range
    queue_->post([this, simulated] {
        {
            std::lock_guard lock(mutex_);
            // Withdrawn before it was made, or the radio went away.
            if (!pendingConnects_.erase(simulated.get()) || state_ != RadioState::PoweredOn)
                return;
        }
        if (OptionalError refusal = simulated->connectionRefusal()) {
            if (delegate_)
                delegate_->centralDidFailToConnectPeripheral(*this, simulated, refusal);
            return;
        }
        // Set before the report, so the delegate already sees the peripheral as connected.
        simulated->setConnected(true);
        if (delegate_)
            delegate_->centralDidConnectPeripheral(*this, simulated);
    });
}

void SimulatedCentral::cancelConnection(const PeripheralPtr& peripheral)
{
    auto simulated = find(peripheral);
    if (!simulated)
        return;
    {
        std::lock_guard lock(mutex_);
        // With the entry gone, the queued connect step finds nothing to erase and reports neither
        // success nor failure.
        if (pendingConnects_.erase(simulated.get()))
            return; // withdrawn: nothing to report
    }
    dropConnection(simulated, std::nullopt);
}

void SimulatedCentral::dropConnection(const std::shared_ptr<SimulatedPeripheral>& peripheral, OptionalError error)
{
    queue_->post([this, peripheral, error] {
        // Checked when the step runs: two queued drops of one link give a single report, and a
        // peripheral not connected gives none.
        if (!peripheral->isConnected())
            return;
        peripheral->setConnected(false);
        {
            std::lock_guard lock(mutex_);
            elsewhere_.erase(peripheral.get());
        }
        if (delegate_)
            delegate_->centralDidDisconnectPeripheral(*this, peripheral, error);
    });
}

// Takes effect at once and tells the delegate nothing; the link shows up through
// retrieveConnectedPeripherals until it is dropped.
void SimulatedCentral::connectElsewhere(const std::shared_ptr<SimulatedPeripheral>& peripheral)
{
    peripheral->setConnected(true);
    std::lock_guard lock(mutex_);
    elsewhere_.insert(peripheral.get());
}

void SimulatedCentral::retrievePeripherals(const std::vector<Uuid>& identifiers)
{
    std::vector<PeripheralPtr> found;
    {
        std::lock_guard lock(mutex_);
        // Results follow the order of the request. Unknown identifiers are left out, a repeated
        // one is found again, and an empty result is still reported.
        for (const auto& identifier : identifiers)
            for (const auto& peripheral : peripherals_)
                if (peripheral->identifier() == identifier)
                    found.push_back(peripheral);
    }
    queue_->post([this, found] {
        if (delegate_)
            delegate_->centralDidRetrievePeripherals(*this, found);
    });
}

void SimulatedCentral::retrieveConnectedPeripherals()
{
    std::vector<PeripheralPtr> found;
    {
        std::lock_guard lock(mutex_);
        // Lists only links made through connectElsewhere; a peripheral connected just by connect
        // is not included. The list is fixed now, not when the report is delivered.
        for (const auto& peripheral : peripherals_)
            if (elsewhere_.count(peripheral.get()))
                found.push_back(peripheral);
    }
    queue_->post([this, found] {
        if (delegate_)
            delegate_->centralDidRetrieveConnectedPeripherals(*this, found);
    });
}

} // namespace Platform::Bluetooth
