#pragma once
// The central role on the system's Bluetooth daemon (BlueZ), over D-Bus. The first adapter
// by object path serves, and the next when it goes. Requests return at once; every event
// reaches the delegate on the central's own thread, in the order the daemon sent it.
// Destroying the central with calls pending returns within a second; the delegate hears
// nothing after that.

#include "Platform/Bluetooth/Central.h"

#include <chrono>
#include <memory>
#include <string>

namespace Platform::Bluetooth::BlueZ {

class BlueZClient;

struct BlueZOptions {
    // A D-Bus address ("unix:path=..."); empty for the system bus as its environment
    // (DBUS_SYSTEM_BUS_ADDRESS) or the default gives it.
    std::string busAddress;
    // How long any call waits for the daemon's answer; a late answer is dropped.
    std::chrono::milliseconds callTimeout{10000};
};

class BlueZCentral final : public Central {
public:
    explicit BlueZCentral(BlueZOptions options = {});
    ~BlueZCentral() override;
    BlueZCentral(const BlueZCentral&) = delete;
    BlueZCentral& operator=(const BlueZCentral&) = delete;

    void setDelegate(CentralDelegate* delegate) override;
    RadioState state() const override;
    void scanForPeripherals(std::optional<std::vector<Uuid>> services, bool allowDuplicates) override;
    void stopScan() override;
    void connect(const PeripheralPtr& peripheral, const ConnectionOptions& options) override;
    void cancelConnection(const PeripheralPtr& peripheral) override;
    void retrievePeripherals(const std::vector<Uuid>& identifiers) override;
    void retrieveConnectedPeripherals() override;

private:
    std::shared_ptr<BlueZClient> client_;
};

} // namespace Platform::Bluetooth::BlueZ
