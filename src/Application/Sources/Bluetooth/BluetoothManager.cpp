/*
 * Turns events of the Bluetooth central into a list of devices, connection requests and delegate
 * reports. Power-on starts a scan, and accepted advertisements become entries in scannedDevices_.
 * Depending on the flags, power-on also asks for saved and already connected peripherals, whose
 * answers lead to connection requests. Successful connections are added to the settings and failed
 * ones removed, which decides what the next power-on reconnects. Events arrive on the Bluetooth
 * thread while operations come from the main thread, so the list and filters are used under
 * mutex_, which must be released before a report.
 */
#include "Application/Sources/Bluetooth/BluetoothManager.h"

#include <algorithm>

using Platform::DefaultsArray;
using Platform::DefaultsValue;
using Platform::Bluetooth::AdvertisementData;
using Platform::Bluetooth::OptionalError;
using Platform::Bluetooth::RadioState;

// The central must not be null, and the settings store must outlive the manager, which keeps only
// a reference to it.
BluetoothManager::BluetoothManager(BluetoothManagerDelegate* delegate, const std::vector<std::string>& servicesUUID,
                                   std::unique_ptr<Central> central, Platform::UserDefaults& defaults)
    : delegate_(delegate), defaults_(defaults), handOff_(std::make_shared<Platform::Bluetooth::MainThreadHandOff>()),
      central_(std::move(central))
{
    for (const auto& text : servicesUUID)
        if (auto uuid = Uuid::Parse(text))
            servicesUUID_.push_back(*uuid);
    // Comes last because events may arrive once the delegate is set, and a power-on event reads
    // servicesUUID_ to start the scan.
    central_->setDelegate(this);
}

BluetoothManager::~BluetoothManager()
{
    // Must come before the reset: the Bluetooth thread may be waiting for the main thread, and
    // stopping it while it waits would block both.
    handOff_->release();
    // Done by hand because central_ is declared before the mutex and the device list. Left to
    // member destruction, it would go after them, and a late event could use destroyed members.
    central_.reset();
}

// Runs the call on the main thread and waits, which is why callers can capture their arguments by
// reference. Without a delegate nothing is handed over.
void BluetoothManager::report(const std::function<void(BluetoothManagerDelegate&)>& call)
{
    if (delegate_)
        handOff_->run([this, &call] { call(*delegate_); });
}

void BluetoothManager::setFilterDeviceName(std::optional<std::string> name)
{
    std::lock_guard lock(mutex_);
    filterDeviceName_ = std::move(name);
}

void BluetoothManager::setFilterRSSI(std::optional<int> rssi)
{
    std::lock_guard lock(mutex_);
    filterRSSI_ = rssi;
}

void BluetoothManager::setFilterManufacturer(std::optional<std::string> manufacturer)
{
    std::lock_guard lock(mutex_);
    filterManufacturer_ = std::move(manufacturer);
}

// Also runs on the Bluetooth thread, from the power-on event. Emptying the list first means that
// devices found before are reported again as new.
void BluetoothManager::startScanDevices()
{
    scanning_ = true;
    clearDevices();
    // No list means no service filter; otherwise the parsed identifiers are passed.
    central_->scanForPeripherals(scanAllDevices_ ? std::nullopt : std::optional(servicesUUID_), allowScanDuplicated_);
}

void BluetoothManager::stopScanDevices()
{
    scanning_ = false;
    central_->stopScan();
}

std::vector<BluetoothManager::DevicePtr> BluetoothManager::getScannedDevices() const
{
    std::lock_guard lock(mutex_);
    return scannedDevices_;
}

// Compares peripheral pointers, not identifiers. The result is null for a peripheral not listed,
// which includes one whose entry was cleared.
BluetoothManager::DevicePtr BluetoothManager::getScannedDevice(const PeripheralPtr& peripheral) const
{
    std::lock_guard lock(mutex_);
    for (const auto& device : scannedDevices_)
        if (device->peripheral() == peripheral)
            return device;
    return nullptr;
}

// A caller that still holds a device keeps it alive, but lookups no longer find it.
void BluetoothManager::clearDevices()
{
    std::vector<DevicePtr> gone;
    {
        std::lock_guard lock(mutex_);
        gone.swap(scannedDevices_);
    }
    // Destroyed, if nothing else holds them, outside the lock.
}

// Only sends the request; the outcome arrives later in centralDidConnectPeripheral or
// centralDidFailToConnectPeripheral. A null device is ignored.
void BluetoothManager::connectDevice(const DevicePtr& device)
{
    if (device)
        central_->connect(device->peripheral(), getConnectionOptions());
}

void BluetoothManager::disconnectDevice(const DevicePtr& device)
{
    if (device)
        central_->cancelConnection(device->peripheral());
}

Platform::Bluetooth::ConnectionOptions BluetoothManager::getConnectionOptions() const
{
    Platform::Bluetooth::ConnectionOptions options;
    if (notifyOnConnection_)
        options[Platform::Bluetooth::kConnectOptionNotifyOnConnection] = true;
    if (notifyOnDisconnection_)
        options[Platform::Bluetooth::kConnectOptionNotifyOnDisconnection] = true;
    if (notifyOnNotification_)
        options[Platform::Bluetooth::kConnectOptionNotifyOnNotification] = true;
    return options;
}

void BluetoothManager::retrieveConnectedDevices() { central_->retrieveConnectedPeripherals(); }

// Gives no value when the entry is missing or is not an array; a stored empty array is still
// returned as an array.
std::optional<DefaultsArray> BluetoothManager::savedDevices() const
{
    const auto stored = defaults_.ObjectForKey(kSavedDevicesKey);
    if (!stored)
        return std::nullopt;
    if (const auto* array = std::get_if<DefaultsArray>(&stored->value))
        return *array;
    return std::nullopt;
}

// Elements that are not text or do not parse are skipped. The answer arrives in
// centralDidRetrievePeripherals, which connects what was found.
void BluetoothManager::loadSavedDevices()
{
    const auto saved = savedDevices();
    if (!saved)
        return;
    std::vector<Uuid> identifiers;
    for (const auto& element : *saved)
        if (const auto* text = std::get_if<std::string>(&element.value))
            if (auto identifier = Uuid::Parse(*text))
                identifiers.push_back(*identifier);
    central_->retrievePeripherals(identifiers);
}

void BluetoothManager::addToSavedDevices(const Uuid& identifier)
{
    const DefaultsValue text = identifier.Text();
    // A missing entry, or one that is not an array, starts an empty list that then replaces it.
    // With [A] stored, adding A writes nothing and adding B stores [A, B].
    DefaultsArray saved = savedDevices().value_or(DefaultsArray{});
    if (std::find(saved.begin(), saved.end(), text) != saved.end())
        return;
    saved.push_back(text);
    defaults_.SetObject(kSavedDevicesKey, std::move(saved));
    defaults_.Synchronize();
}

void BluetoothManager::removeFromSavedDevices(const Uuid& identifier)
{
    auto saved = savedDevices();
    const DefaultsValue text = identifier.Text();
    if (!saved || std::find(saved->begin(), saved->end(), text) == saved->end())
        return;
    // Removes every copy: [A, B, A] without A becomes [B].
    saved->erase(std::remove(saved->begin(), saved->end(), text), saved->end());
    defaults_.SetObject(kSavedDevicesKey, std::move(*saved));
    defaults_.Synchronize();
}

// While a wrapper of the peripheral with this hand-off lives, Make returns that one, so the name
// passed here is ignored and the earlier name stays.
BluetoothManager::DevicePtr BluetoothManager::makeDevice(const PeripheralPtr& peripheral, std::string name) const
{
    return BluetoothDevice::Make(peripheral, std::move(name), handOff_);
}

std::string BluetoothManager::PlatformName(const PeripheralPtr& peripheral)
{
    std::string name = peripheral->name();
    return name.empty() ? kUnknownDeviceName : name;
}

void BluetoothManager::centralDidUpdateState(Central& central)
{
    const RadioState state = central.state();
    // A repeated state is dropped, so it neither restarts the scan nor reports twice.
    // currentState_ starts at 0, so a first state of value 0 also ends here.
    if (static_cast<std::int32_t>(state) == currentState_)
        return;
    ready_ = false;
    switch (state) {
    case RadioState::Unknown:
        clearDevices();
        report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerIsWaitingForStateChange(*this); });
        break;
    case RadioState::Resetting:
        clearDevices();
        report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerIsResetting(*this); });
        break;
    case RadioState::Unsupported:
        report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerNotSupportingBluetoothLE(*this); });
        break;
    case RadioState::Unauthorized:
        report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerUnauthorizedForBluetoothLE(*this); });
        break;
    case RadioState::PoweredOff:
        clearDevices();
        // A radio found off at start is no news.
        if (currentState_ != 0)
            report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerPoweredOff(*this); });
        break;
    case RadioState::PoweredOn:
        startScanDevices();
        if (handleLoadSave_)
            loadSavedDevices();
        if (autoConnect_) {
            // Set before the request so that its answer is taken as automatic connection rather
            // than as a reply to retrieveConnectedDevices.
            autoConnectOnPowerOn_ = true;
            central_->retrieveConnectedPeripherals();
        }
        // Set before the report so that a delegate asking isReady from it gets true.
        ready_ = true;
        report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerPoweredOn(*this); });
        break;
    }
    // Stored last because the power-off case needs the previous state. During a report,
    // isCurrentStateUndefined therefore still answers for the old one.
    currentState_ = static_cast<std::int32_t>(state);
}

bool BluetoothManager::isAcceptable(const AdvertisementData& advertisement, int rssi) const
{
    // Unnamed devices are refused whatever the filters; centralDidDiscoverPeripheral relies on
    // this when it dereferences localName.
    if (!advertisement.localName || advertisement.localName->empty())
        return false;
    std::lock_guard lock(mutex_);
    if (filterDeviceName_ && *advertisement.localName != *filterDeviceName_)
        return false;
    // The limit itself passes: with a filter of -70, a reading of -70 is accepted and -80 refused.
    if (filterRSSI_ && rssi < *filterRSSI_)
        return false;
    if (filterManufacturer_) {
        if (!advertisement.manufacturerData)
            return false;
        // The whole data must match, not a prefix: the filter "AB" accepts the bytes 0x41 0x42 but
        // not 0x41 0x42 0x01.
        const std::string data(advertisement.manufacturerData->begin(), advertisement.manufacturerData->end());
        if (data != *filterManufacturer_)
            return false;
    }
    return true;
}

void BluetoothManager::centralDidDiscoverPeripheral(Central&, const PeripheralPtr& peripheral,
                                                    const AdvertisementData& advertisement, int rssi)
{
    if (!isAcceptable(advertisement, rssi))
        return;
    {
        // The search and the insertion share one lock, so a peripheral is not listed twice.
        // Repeated advertisements end here unreported, even when duplicates are allowed in the
        // scan.
        std::lock_guard lock(mutex_);
        for (const auto& device : scannedDevices_)
            if (device->peripheral() == peripheral)
                return;
        scannedDevices_.push_back(makeDevice(peripheral, *advertisement.localName));
    }
    // Sent after the lock is released: the delegate may call getScannedDevices on the main thread,
    // which would wait for mutex_ while this thread waits for it.
    report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerDidDiscoverDevice(*this); });
}

void BluetoothManager::centralDidRetrievePeripherals(Central&, const std::vector<PeripheralPtr>& peripherals)
{
    if (peripherals.empty())
        return report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerDidRetrieveNoDevices(*this); });
    for (const auto& peripheral : peripherals)
        central_->connect(peripheral, getConnectionOptions());
}

void BluetoothManager::centralDidRetrieveConnectedPeripherals(Central&, const std::vector<PeripheralPtr>& peripherals)
{
    // The answer ends a pending power-on retrieval either way.
    const bool autoConnecting = autoConnectOnPowerOn_.exchange(false);
    if (peripherals.empty())
        return report([this](BluetoothManagerDelegate& d) { d.bluetoothManagerDidRetrieveNoConnectedDevices(*this); });
    // Automatic connection makes no wrappers and sends no report here; the delegate hears of each
    // peripheral when its connection succeeds or fails.
    if (autoConnecting) {
        for (const auto& peripheral : peripherals)
            central_->connect(peripheral, getConnectionOptions());
        return;
    }
    // Keeps the wrappers alive until the report has run. They join scannedDevices_ only once
    // connected.
    std::vector<DevicePtr> devices;
    for (const auto& peripheral : peripherals) {
        devices.push_back(makeDevice(peripheral, PlatformName(peripheral)));
        central_->connect(peripheral, getConnectionOptions());
    }
    report([this, &devices](BluetoothManagerDelegate& d) {
        d.bluetoothManagerDidRetrieveConnectedDevices(*this, devices);
    });
}

void BluetoothManager::centralDidConnectPeripheral(Central&, const PeripheralPtr& peripheral)
{
    if (handleLoadSave_)
        addToSavedDevices(peripheral->identifier());
    {
        std::lock_guard lock(mutex_);
        const bool listed = std::any_of(scannedDevices_.begin(), scannedDevices_.end(),
                                        [&](const DevicePtr& device) { return device->peripheral() == peripheral; });
        // Peripherals connected from the settings or a retrieval may never have been scanned, so
        // they are listed here under their platform name.
        if (!listed)
            scannedDevices_.push_back(makeDevice(peripheral, PlatformName(peripheral)));
    }
    report([this, &peripheral](BluetoothManagerDelegate& d) {
        // Looked up when the main thread runs the report, so the device is null if the list was
        // cleared in between.
        d.bluetoothManagerDidConnectDevice(*this, getScannedDevice(peripheral));
    });
}

// The device stays listed and saved, so a later power-on can reconnect it.
void BluetoothManager::centralDidDisconnectPeripheral(Central&, const PeripheralPtr& peripheral,
                                                      const OptionalError& error)
{
    report([this, &peripheral, &error](BluetoothManagerDelegate& d) {
        d.bluetoothManagerDidDisconnectDevice(*this, getScannedDevice(peripheral), error);
    });
}

void BluetoothManager::centralDidFailToConnectPeripheral(Central&, const PeripheralPtr& peripheral,
                                                         const OptionalError& error)
{
    // A failed peripheral is forgotten, so later power-ons do not request it from the saved list.
    if (handleLoadSave_)
        removeFromSavedDevices(peripheral->identifier());
    report([this, &peripheral, &error](BluetoothManagerDelegate& d) {
        d.bluetoothManagerDidFailedConnectDevice(*this, getScannedDevice(peripheral), error);
    });
}
