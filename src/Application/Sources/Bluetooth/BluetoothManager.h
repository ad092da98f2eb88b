#pragma once
// The single entry to the Bluetooth LE central role: follows the radio's state, scans for
// peripherals offering the given services, keeps the devices found, connects and
// disconnects them, remembers connected ones under "SavedDevices" in the settings store and
// reconnects them, and hands every report to its delegate on the main thread.
//
// The central reports on its own Bluetooth thread; each report waits there until the main
// thread has run it, so the delegate must never wait for the Bluetooth thread. Operations
// are called on the main thread; flags and filters are set before scanning starts.

#include "Application/Sources/Bluetooth/BluetoothDevice.h"
#include "Application/Sources/Bluetooth/BluetoothManagerDelegate.h"
#include "Platform/Bluetooth/Central.h"
#include "Platform/Bluetooth/MainThreadHandOff.h"
#include "Platform/Defaults/UserDefaults.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class BluetoothManager final : public Platform::Bluetooth::CentralDelegate {
public:
    using Central = Platform::Bluetooth::Central;
    using PeripheralPtr = Platform::Bluetooth::PeripheralPtr;
    using Uuid = Platform::Bluetooth::Uuid;
    using DevicePtr = std::shared_ptr<BluetoothDevice>;

    static constexpr const char* kSavedDevicesKey = "SavedDevices";
    static constexpr const char* kUnknownDeviceName = "Unknown device";

    // Service texts that are no identifiers are left out of the scan filter.
    BluetoothManager(BluetoothManagerDelegate* delegate, const std::vector<std::string>& servicesUUID,
                     std::unique_ptr<Central> central, Platform::UserDefaults& defaults);
    // Frees a report waiting for the main thread, then stops the Bluetooth thread.
    ~BluetoothManager() override;
    BluetoothManager(const BluetoothManager&) = delete;
    BluetoothManager& operator=(const BluetoothManager&) = delete;

    bool isReady() const { return ready_; }
    bool isScanning() const { return scanning_; }
    bool isCurrentStateUndefined() const { return currentState_ == 0; }
    const std::vector<Uuid>& servicesUUID() const { return servicesUUID_; }

    void setAllowScanDuplicated(bool allow) { allowScanDuplicated_ = allow; }
    bool allowScanDuplicated() const { return allowScanDuplicated_; }
    void setScanAllDevices(bool all) { scanAllDevices_ = all; }
    bool isScanningAllDevices() const { return scanAllDevices_; }
    void setAutoConnect(bool autoConnect) { autoConnect_ = autoConnect; }
    bool canAutoConnect() const { return autoConnect_; }
    void setHandleLoadSave(bool handle) { handleLoadSave_ = handle; }
    bool handleLoadSave() const { return handleLoadSave_; }
    void setNotifyOnPeripheralConnection(bool on) { notifyOnConnection_ = on; }
    void setNotifyOnPeripheralDisconnection(bool on) { notifyOnDisconnection_ = on; }
    void setNotifyOnPeripheralNotification(bool on) { notifyOnNotification_ = on; }

    void setFilterDeviceName(std::optional<std::string> name);
    void setFilterRSSI(std::optional<int> rssi);
    void setFilterManufacturer(std::optional<std::string> manufacturer);

    void startScanDevices();
    void stopScanDevices();
    std::vector<DevicePtr> getScannedDevices() const;
    DevicePtr getScannedDevice(const PeripheralPtr& peripheral) const;
    bool isInScannedDevicesList(const PeripheralPtr& peripheral) const
    {
        return getScannedDevice(peripheral) != nullptr;
    }
    void clearDevices();
    void connectDevice(const DevicePtr& device);
    void disconnectDevice(const DevicePtr& device);
    // One entry for each alert flag that is set; empty with none.
    Platform::Bluetooth::ConnectionOptions getConnectionOptions() const;
    void retrieveConnectedDevices();

    void loadSavedDevices();
    void addToSavedDevices(const Uuid& identifier);
    void removeFromSavedDevices(const Uuid& identifier);

    // Central events, on the Bluetooth thread.
    void centralDidUpdateState(Central& central) override;
    void centralDidDiscoverPeripheral(Central&, const PeripheralPtr& peripheral,
                                      const Platform::Bluetooth::AdvertisementData& advertisement, int rssi) override;
    void centralDidRetrievePeripherals(Central&, const std::vector<PeripheralPtr>& peripherals) override;
    void centralDidRetrieveConnectedPeripherals(Central&, const std::vector<PeripheralPtr>& peripherals) override;
    void centralDidConnectPeripheral(Central&, const PeripheralPtr& peripheral) override;
    void centralDidDisconnectPeripheral(Central&, const PeripheralPtr& peripheral,
                                        const Platform::Bluetooth::OptionalError& error) override;
    void centralDidFailToConnectPeripheral(Central&, const PeripheralPtr& peripheral,
                                           const Platform::Bluetooth::OptionalError& error) override;

private:
    void report(const std::function<void(BluetoothManagerDelegate&)>& call);
    bool isAcceptable(const Platform::Bluetooth::AdvertisementData& advertisement, int rssi) const;
    DevicePtr makeDevice(const PeripheralPtr& peripheral, std::string name) const;
    static std::string PlatformName(const PeripheralPtr& peripheral);
    std::optional<Platform::DefaultsArray> savedDevices() const;

    BluetoothManagerDelegate* const delegate_;
    Platform::UserDefaults& defaults_;
    std::vector<Uuid> servicesUUID_;
    const std::shared_ptr<Platform::Bluetooth::MainThreadHandOff> handOff_;
    std::unique_ptr<Central> central_;

    std::atomic<std::int32_t> currentState_{0};
    std::atomic<bool> ready_{false};
    std::atomic<bool> scanning_{false};
    std::atomic<bool> allowScanDuplicated_{false};
    std::atomic<bool> scanAllDevices_{false};
    std::atomic<bool> autoConnect_{false};
    std::atomic<bool> handleLoadSave_{true};
    std::atomic<bool> notifyOnConnection_{false};
    std::atomic<bool> notifyOnDisconnection_{false};
    std::atomic<bool> notifyOnNotification_{false};
    std::atomic<bool> autoConnectOnPowerOn_{false};

    // Guards the list and the filters; never held across a report.
    mutable std::mutex mutex_;
    std::optional<std::string> filterDeviceName_;
    std::optional<int> filterRSSI_;
    std::optional<std::string> filterManufacturer_;
    std::vector<DevicePtr> scannedDevices_;
};
