#pragma once
// A scripted peripheral for the simulated radio: what it advertises, its signal strength,
// its attribute table (services, characteristics with property bits, values, write
// handlers, descriptors) and the failures a test injects. Its answers run on the queue of
// the central it was added to.

#include "Platform/Bluetooth/Peripheral.h"
#include "Platform/Bluetooth/Simulated/SimulatedEventQueue.h"

#include <functional>
#include <mutex>

namespace Platform::Bluetooth {

class SimulatedPeripheral final : public Peripheral, public std::enable_shared_from_this<SimulatedPeripheral> {
public:
    using WriteHandler = std::function<void(SimulatedPeripheral&, const Bytes&)>;
    // Decides the answer to a write with response: an error refuses it (the value is not
    // confirmed), none confirms it.
    using WriteCheck = std::function<OptionalError(const Bytes&)>;

    SimulatedPeripheral(Uuid identifier, std::string name, AdvertisementData advertisement, int rssi);

    // The table, written before the peripheral is used.
    void addService(Uuid service, std::vector<Uuid> included = {});
    void addCharacteristic(Uuid service, Uuid characteristic, std::uint32_t properties,
                           std::optional<Bytes> value = std::nullopt, WriteHandler onWrite = nullptr);
    void addDescriptor(Uuid characteristic, Uuid descriptor, Bytes value = {});
    // Runs after the characteristic's write handler, for every later write to it.
    void setWriteCheck(Uuid characteristic, WriteCheck check);

    // Injected failures; none by default.
    void setServiceDiscoveryError(OptionalError error);
    void setCharacteristicDiscoveryError(OptionalError error);
    // Connection attempts fail with this error; none connects again.
    void setConnectionRefusal(OptionalError error);
    // Requests get no answer at all.
    void setAnswers(bool answers);
    // Every write and subscription confirmation and characteristic discovery arrives twice.
    void setRepeatsConfirmations(bool repeats);

    // A notification source: while subscribed, the value arrives with its report on the
    // queue; otherwise the characteristic simply takes it.
    void notify(Uuid characteristic, Bytes value);
    void setRSSI(int rssi);
    // The device renamed itself: its name and the name it advertises.
    void setName(std::string name);

    AdvertisementData advertisement() const;
    // Whether its table holds the service (it advertises every service it has).
    bool offersService(const Uuid& uuid) const;
    OptionalError connectionRefusal() const;
    // The characteristic of the table with that identifier, discovered or not.
    std::shared_ptr<Characteristic> tableCharacteristic(const Uuid& uuid) const;
    // The central's side: the queue answers run on, and the connection state.
    void attach(std::shared_ptr<SimulatedEventQueue> queue);
    void setConnected(bool connected);

    Uuid identifier() const override { return identifier_; }
    std::string name() const override;
    bool isConnected() const override;
    int rssi() const override;
    std::vector<std::shared_ptr<Service>> services() const override;

    void discoverServices(std::optional<std::vector<Uuid>> uuids) override;
    void discoverIncludedServices(std::optional<std::vector<Uuid>> uuids,
                                  const std::shared_ptr<Service>& service) override;
    void discoverCharacteristics(std::optional<std::vector<Uuid>> uuids,
                                 const std::shared_ptr<Service>& service) override;
    void discoverDescriptors(const std::shared_ptr<Characteristic>& characteristic) override;
    void readValue(const std::shared_ptr<Characteristic>& characteristic) override;
    void readValue(const std::shared_ptr<Descriptor>& descriptor) override;
    void writeValue(const Bytes& data, const std::shared_ptr<Characteristic>& characteristic, WriteType type) override;
    void writeValue(const Bytes& data, const std::shared_ptr<Descriptor>& descriptor) override;
    void setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic) override;
    void readRSSI() override;

private:
    struct TableService {
        std::shared_ptr<Service> service;
        std::vector<std::shared_ptr<Characteristic>> characteristics;
        std::vector<Uuid> included;
    };
    struct TableCharacteristic {
        std::shared_ptr<Characteristic> characteristic;
        WriteHandler onWrite;
        WriteCheck check;
        std::vector<std::shared_ptr<Descriptor>> descriptors;
    };

    // Queues an answer for the delegate, unless answers are switched off.
    void answer(std::function<void(PeripheralDelegate&, Peripheral&)> report, int times = 1);
    const TableService* findService(const std::shared_ptr<Service>& service) const;
    const TableCharacteristic* findCharacteristic(const Uuid& uuid) const;

    const Uuid identifier_;

    mutable std::mutex mutex_;
    std::string name_;
    AdvertisementData advertisement_;
    int rssi_;
    bool connected_ = false;
    bool answers_ = true;
    bool repeats_ = false;
    OptionalError serviceError_;
    OptionalError characteristicError_;
    OptionalError refusal_;
    std::vector<TableService> table_;
    std::vector<TableCharacteristic> characteristics_;
    std::vector<std::shared_ptr<Service>> discovered_;
    std::shared_ptr<SimulatedEventQueue> queue_;
};

} // namespace Platform::Bluetooth
