#pragma once
// What the central and its peripherals share: the D-Bus connection to the daemon, the
// daemon's object tree as last told (adapters, devices, their attribute objects), and every
// request and report. Requests are posted to the radio's thread from any thread; all state
// below lives on that thread, except what the main thread reads through the peripherals
// and the radio state.

#include "Platform/Bluetooth/BlueZ/BlueZCentral.h"
#include "Platform/Bluetooth/BlueZ/BlueZPeripheral.h"
#include "Platform/Bluetooth/BlueZ/BlueZThread.h"
#include "Platform/Bluetooth/BlueZ/BlueZValues.h"

#include <gio/gio.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform::Bluetooth::BlueZ {

class BlueZClient : public std::enable_shared_from_this<BlueZClient> {
public:
    BlueZClient(Central& central, BlueZOptions options);
    ~BlueZClient();
    BlueZClient(const BlueZClient&) = delete;
    BlueZClient& operator=(const BlueZClient&) = delete;

    void start();
    // Not on the radio's thread. Pending calls are cancelled and never reported.
    void stop();

    void setDelegate(CentralDelegate* delegate) { delegate_ = delegate; }
    RadioState state() const { return state_; }

    void scan(std::optional<std::vector<Uuid>> services, bool allowDuplicates);
    void stopScan();
    void connect(const PeripheralPtr& peripheral);
    void cancelConnection(const PeripheralPtr& peripheral);
    void retrieve(std::vector<Uuid> identifiers);
    void retrieveConnected();

    void discoverServices(Uuid device, std::optional<std::vector<Uuid>> uuids);
    void discoverIncludedServices(Uuid device, std::optional<std::vector<Uuid>> uuids,
                                  std::shared_ptr<Service> service);
    void discoverCharacteristics(Uuid device, std::optional<std::vector<Uuid>> uuids, std::shared_ptr<Service> service);
    void discoverDescriptors(Uuid device, std::shared_ptr<Characteristic> characteristic);
    void readValue(Uuid device, std::shared_ptr<Characteristic> characteristic);
    void readValue(Uuid device, std::shared_ptr<Descriptor> descriptor);
    void writeValue(Uuid device, Bytes data, std::shared_ptr<Characteristic> characteristic, WriteType type);
    void writeValue(Uuid device, Bytes data, std::shared_ptr<Descriptor> descriptor);
    void setNotifyValue(Uuid device, bool enabled, std::shared_ptr<Characteristic> characteristic);
    void readRSSI(Uuid device);

private:
    // Where the daemon stands, as far as this central knows.
    enum class Daemon { Waiting, Absent, Denied, Present, Gone };

    struct DeviceRecord {
        std::string adapter;
        std::shared_ptr<BlueZPeripheral> peripheral;
        std::vector<Uuid> uuids;
        std::optional<Bytes> manufacturerData;
        bool connected = false;
        bool servicesResolved = false;
        // This central's view of the link: asked for, made (and reported), asked to end.
        bool connecting = false;
        bool linked = false;
        bool disconnectAsked = false;
        // A service discovery waiting for the daemon to resolve the services.
        std::optional<std::optional<std::vector<Uuid>>> servicesWanted;
        // The error report of every request awaiting its answer, by request number.
        std::map<std::uint64_t, std::function<void(const Error&)>> pending;
    };
    struct ServiceRecord {
        std::string device;
        std::shared_ptr<Service> object;
    };
    struct CharacteristicRecord {
        std::string service;
        std::shared_ptr<Characteristic> object;
    };
    struct DescriptorRecord {
        std::string characteristic;
        std::shared_ptr<Descriptor> object;
    };

    using Reply = std::function<void(GVariant* reply, const GError* error)>;

    // Runs on the radio's thread, unless the central is stopping.
    void post(std::function<void()> work);
    void call(const std::string& path, const char* interface, const char* method, GVariant* arguments,
              const GVariantType* replyType, Reply reply);
    // A call on behalf of a connected device's request: its answer (or error) is reported
    // once, and not at all when the link went first, which reports it instead.
    void request(const std::string& device, const std::string& path, const char* interface, const char* method,
                 GVariant* arguments, const GVariantType* replyType, std::function<void(GVariant*)> answered,
                 std::function<void(const Error&)> failed);

    // The connection's life.
    void begin();
    void end();
    void connected(GDBusConnection* connection);
    void daemonAppeared();
    void daemonVanished();
    void readTree(GVariant* reply);

    // The daemon's signals.
    // Announced: added while this central listens (a device seen now), not read from the
    // daemon's list of what it remembers.
    void interfacesAdded(const std::string& path, GVariant* interfaces, bool announced);
    void interfacesRemoved(const std::string& path, GVariant* interfaces);
    void propertiesChanged(const std::string& path, const std::string& interface, GVariant* changed);
    // How a device's properties came: announced as it appeared, read from what the daemon
    // remembers, or changed.
    enum class Seen { Announced, Remembered, Changed };
    void deviceChanged(const std::string& path, DeviceRecord& device, GVariant* properties, Seen seen);
    void characteristicChanged(const std::string& path, GVariant* properties);
    void removeDevice(const std::string& path);

    // State, scanning and links.
    const std::string* currentAdapter() const;
    void updateState();
    void startDiscovery();
    void reportSighting(const std::string& path, DeviceRecord& device);
    void linkMade(DeviceRecord& device);
    void linkLost(DeviceRecord& device, OptionalError error);
    void dropLinksOffAdapter();
    void answerServices(const std::string& path, DeviceRecord& device);

    // Look-ups.
    std::shared_ptr<BlueZPeripheral> peripheralFor(const std::string& address);
    std::shared_ptr<BlueZPeripheral> known(const Uuid& identifier) const;
    std::shared_ptr<BlueZPeripheral> ours(const PeripheralPtr& peripheral) const;
    std::string pathOf(const Uuid& identifier) const;
    DeviceRecord* device(const std::string& path);
    bool linked(const Uuid& identifier);
    std::string pathOf(const Service* service) const;
    std::string pathOf(const Characteristic* characteristic) const;
    std::string pathOf(const Descriptor* descriptor) const;
    std::string deviceOfCharacteristic(const std::string& path) const;

    void report(const std::function<void(CentralDelegate&)>& event);
    void reportTo(BlueZPeripheral& peripheral, const std::function<void(PeripheralDelegate&, Peripheral&)>& event);

    Central& central_;
    const BlueZOptions options_;
    std::atomic<CentralDelegate*> delegate_{nullptr};
    std::atomic<RadioState> state_{RadioState::Unknown};
    std::atomic<bool> stopping_{false};
    std::unique_ptr<BlueZThread> thread_;
    GCancellable* cancellable_;

    // The radio's thread only.
    GDBusConnection* connection_ = nullptr;
    std::vector<guint> subscriptions_;
    guint watch_ = 0;
    int outstanding_ = 0;
    std::uint64_t nextRequest_ = 0;
    Daemon daemon_ = Daemon::Waiting;
    std::map<std::string, bool> adapters_; // path → powered
    std::map<std::string, DeviceRecord> devices_;
    std::map<std::string, ServiceRecord> services_;
    std::map<std::string, CharacteristicRecord> characteristics_;
    std::map<std::string, DescriptorRecord> descriptors_;
    std::map<Uuid, std::shared_ptr<BlueZPeripheral>> peripherals_;
    bool scanning_ = false;
    bool discovering_ = false;
    bool allowDuplicates_ = false;
    std::optional<std::vector<Uuid>> scanServices_;
    std::set<std::string> reported_;
};

} // namespace Platform::Bluetooth::BlueZ
