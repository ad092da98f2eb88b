#pragma once
// The central role against scripted peripherals, for machines without a radio. Radio
// states change when a test says so; peripherals in range advertise while a scan runs;
// connections succeed unless a peripheral refuses them. Every event runs on the queue,
// stepped by hand or on its own serial thread.

#include "Platform/Bluetooth/Central.h"
#include "Platform/Bluetooth/Simulated/SimulatedEventQueue.h"
#include "Platform/Bluetooth/Simulated/SimulatedPeripheral.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace Platform::Bluetooth {

class SimulatedCentral final : public Central {
public:
    explicit SimulatedCentral(SimulatedEventQueue::Delivery delivery);
    ~SimulatedCentral() override;

    SimulatedEventQueue& queue() { return *queue_; }

    // Script.
    void addPeripheral(const std::shared_ptr<SimulatedPeripheral>& peripheral);
    // Reports the new state on the queue.
    void setRadioState(RadioState state);
    // The peripheral advertises once more; a running scan reports it when duplicates are
    // allowed or it has not been reported in this scan.
    void advertise(const std::shared_ptr<SimulatedPeripheral>& peripheral);
    // Connected to the system already, by another program (found by the connected retrieval).
    void connectElsewhere(const std::shared_ptr<SimulatedPeripheral>& peripheral);
    // The peripheral drops its connection.
    void dropConnection(const std::shared_ptr<SimulatedPeripheral>& peripheral, OptionalError error);
    // Any scripted event, in order with the others.
    void post(std::function<void()> event) { queue_->post(std::move(event)); }

    // What the central was last asked for.
    bool isScanning() const;
    std::optional<std::vector<Uuid>> scanServices() const;
    bool scanAllowsDuplicates() const;
    std::vector<ConnectionOptions> connectRequests() const;

    void setDelegate(CentralDelegate* delegate) override { delegate_ = delegate; }
    RadioState state() const override;
    void scanForPeripherals(std::optional<std::vector<Uuid>> services, bool allowDuplicates) override;
    void stopScan() override;
    void connect(const PeripheralPtr& peripheral, const ConnectionOptions& options) override;
    void cancelConnection(const PeripheralPtr& peripheral) override;
    void retrievePeripherals(const std::vector<Uuid>& identifiers) override;
    void retrieveConnectedPeripherals() override;

private:
    std::shared_ptr<SimulatedPeripheral> find(const PeripheralPtr& peripheral) const;
    bool advertises(const SimulatedPeripheral& peripheral) const;
    void reportSighting(const std::shared_ptr<SimulatedPeripheral>& peripheral);

    std::shared_ptr<SimulatedEventQueue> queue_;
    CentralDelegate* delegate_ = nullptr;

    mutable std::mutex mutex_;
    RadioState state_ = RadioState::Unknown;
    std::vector<std::shared_ptr<SimulatedPeripheral>> peripherals_;
    bool scanning_ = false;
    bool allowDuplicates_ = false;
    std::optional<std::vector<Uuid>> scanServices_;
    std::set<const SimulatedPeripheral*> reported_;
    std::set<const SimulatedPeripheral*> pendingConnects_;
    std::set<const SimulatedPeripheral*> elsewhere_;
    std::vector<ConnectionOptions> connectRequests_;
};

} // namespace Platform::Bluetooth
