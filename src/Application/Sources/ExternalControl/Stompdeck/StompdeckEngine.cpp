/*
 * Runs the foot controller: connects the board over Bluetooth, turns its switch and pedal reports
 * into MIDI and posts notifications about what happens. Setting up a connection is a chain in
 * which the report of one step starts the next: vendor service discovery, validation, battery
 * service, connection parameters, all under one timer. Switch reports then go to the
 * global-control, program-change or control-change handling, depending on the settings.
 * Disconnecting waits for the services to confirm that their notifications are off, which the two
 * initialized flags track. Timed steps run on the main loop under tags, so one can be cancelled
 * without touching the others.
 */
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"

#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"

#include <algorithm>
#include <cstdio>

namespace N = StompdeckNotifications;

namespace {

constexpr int kControlChangeOn = 127;
// The four switches send on controllers 0 to 3, so external input 0 sends on 4 and input 1 on 5.
constexpr int kFirstInputController = 4;

// The global controls in the order a switch is looked up, with their names.
constexpr std::pair<KelvoSDSetting, const char*> kGlobalControls[] = {
    {KelvoSDSetting::controlTuner, "Tuner"},
    {KelvoSDSetting::controlPlay, "Play"},
    {KelvoSDSetting::controlRewind, "Rewind"},
    {KelvoSDSetting::controlRecord, "Record"},
    {KelvoSDSetting::controlPresetUp, "Preset Up"},
    {KelvoSDSetting::controlPresetDown, "Preset Down"},
    {KelvoSDSetting::controlBankUp, "Bank Up"},
    {KelvoSDSetting::controlBankDown, "Bank Down"},
    {KelvoSDSetting::controlSwitchMode, "Switch Mode"},
};

} // namespace

StompdeckEngine::StompdeckEngine(Platform::UserDefaults& defaults, Platform::NotificationCenter& notifications,
                                 std::unique_ptr<Platform::Bluetooth::Central> central)
    : defaults_(defaults), notifications_(notifications), loop_(Platform::RunLoop::main().weak_from_this()),
      settings_(defaults)
{
    // Room for all banks is made first, so the vectors do not relocate banks while filling; bank n
    // is built at index n.
    programChangeBanks_.reserve(kMaxNumBanks);
    controlChangeBanks_.reserve(kMaxNumBanks);
    for (int n = 0; n < kMaxNumBanks; ++n) {
        programChangeBanks_.emplace_back(n);
        controlChangeBanks_.emplace_back(n);
    }
    // The manager is given this object to report to, so it is made once the settings and the banks
    // are in place.
    manager_ = std::make_unique<BluetoothManager>(
        this, std::vector<std::string>{StompdeckService::getServiceUUID(), StompdeckBatteryService::getServiceUUID()},
        std::move(central), defaults_);
    manager_->setAllowScanDuplicated(false);
    manager_->setScanAllDevices(false);
    manager_->setHandleLoadSave(false);
    manager_->setAutoConnect(false);
    manager_->setNotifyOnPeripheralConnection(true);
    manager_->setNotifyOnPeripheralDisconnection(true);
}

StompdeckEngine::~StompdeckEngine()
{
    // The timer and the delayed calls capture this object, so they are withdrawn before its
    // members go.
    connectionTimer_.stop();
    if (auto loop = loop_.lock())
        loop->cancelPerforms(this);
    // The radio's reports end before the services and the models they reach go.
    manager_.reset();
}

// ---------------------------------------------------------------- helpers

int StompdeckEngine::sendChannel() const
{
    const int channel = settings_.channel();
    return channel == KelvoSDSettingsModel::kAnyChannel ? 0 : channel;
}

void StompdeckEngine::post(const char* name, Info info)
{
    if (info.empty())
        notifications_.Post(name, this);
    else
        notifications_.Post(name, this, std::move(info));
}

// Schedules under this object and a tag, so cancel(tag) withdraws that step alone; once the main
// loop has gone the call is dropped.
void StompdeckEngine::after(double seconds, Delayed tag, std::function<void()> call)
{
    if (auto loop = loop_.lock())
        loop->performAfter(seconds, this, tag, std::move(call));
}

void StompdeckEngine::cancel(Delayed tag)
{
    if (auto loop = loop_.lock())
        loop->cancelPerforms(this, tag);
}

// ---------------------------------------------------------------- scan results

StompdeckEngine::DevicePtr StompdeckEngine::scannedDeviceAtIndex(int index) const
{
    // The list is asked for on each call, so an index holds only as long as the manager's list is
    // unchanged. An index outside the list gives null, which the callers check.
    const auto devices = manager_->getScannedDevices();
    return index >= 0 && static_cast<std::size_t>(index) < devices.size() ? devices[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

std::string StompdeckEngine::getScannedDeviceNameAtIndex(int index) const
{
    const auto device = scannedDeviceAtIndex(index);
    return device ? device->peripheralName() : std::string();
}

bool StompdeckEngine::getConnectionStatusForScannedDeviceAtIndex(int index) const
{
    const auto device = scannedDeviceAtIndex(index);
    return device && device->peripheral()->isConnected();
}

bool StompdeckEngine::isInScannedDevicesList(const DevicePtr& device) const
{
    return device && manager_->isInScannedDevicesList(device->peripheral());
}

// ---------------------------------------------------------------- connection

void StompdeckEngine::connectScannedDeviceAtIndex(int index)
{
    auto device = scannedDeviceAtIndex(index);
    if (!device)
        return;
    // Kept in both cases below: if a board is still connected, bluetoothManagerDidDisconnectDevice
    // picks this one up through connectPendingDevice.
    connectingDevice_ = std::move(device);
    if (connected_) {
        // The new board is connected once the old one has gone.
        waitingDisconnection_ = true;
        requestDisconnection();
        return;
    }
    connectPendingDevice();
}

void StompdeckEngine::connectPendingDevice()
{
    // The wanted board may have left the scan list while the old one was being let go; then
    // neither a connection nor the timer is started.
    if (!connectingDevice_ || !isInScannedDevicesList(connectingDevice_))
        return;
    manager_->connectDevice(connectingDevice_);
    startConnectionTimer();
}

void StompdeckEngine::startConnectionTimer()
{
    // The timer covers the whole sequence, not just the radio link: on success it is stopped when
    // the connection parameters have been read back.
    disconnectionFromTimer_ = false;
    connectionTimer_.start(kConnectionTimeoutSeconds, false, [this] { connectionTimerFired(); });
}

// A connection request still pending is not withdrawn: a board switched on later connects.
void StompdeckEngine::connectionTimerFired()
{
    connectionTimer_.stop();
    // This flag makes disconnectConnectedDevice post the timeout and is cleared there, so a
    // disconnection that was simply asked for posts none.
    disconnectionFromTimer_ = true;
    disconnectConnectedDevice();
}

void StompdeckEngine::disconnectConnectedDevice()
{
    requestDisconnection();
    if (disconnectionFromTimer_) {
        post(N::kBluetoothTimeoutDisconnectionFromDevice);
        disconnectionFromTimer_ = false;
    }
}

// Stops the battery service alone; requestDisconnection stops the vendor service itself because it
// needs the result.
void StompdeckEngine::stopServices()
{
    if (stompDeckBatteryService_)
        stompDeckBatteryService_->stopService();
}

// Both services stop; the board goes when the vendor service's subscriptions are confirmed
// off. A board with none to end (they were never made) would never confirm, so it is let go
// at once.
void StompdeckEngine::requestDisconnection()
{
    stopServices();
    const bool awaited = stompDeckService_ && stompDeckService_->stopService();
    // Three places can let the board go: here and the two reports of notifications being off.
    // disconnectRequested_ lets the first of them through and holds back the others until the
    // connection is forgotten or a new one is made.
    if (!awaited && connected_ && connectedDevice_ && !disconnectRequested_) {
        disconnectRequested_ = true;
        manager_->disconnectDevice(connectedDevice_);
    }
}

// A service is never destroyed inside its own report: it goes on the next turn of the loop.
void StompdeckEngine::dropServices()
{
    // Moving the pointers out empties the members before anything is stopped, so a battery report
    // raised by the stop no longer matches the current service.
    std::shared_ptr<StompdeckService> vendor = std::move(stompDeckService_);
    std::shared_ptr<StompdeckBatteryService> battery = std::move(stompDeckBatteryService_);
    if (vendor && vendor->started())
        vendor->stopService();
    if (battery && battery->started())
        battery->stopService();
    // The call holds them until the loop runs it, then lets them go.
    if (auto loop = loop_.lock(); loop && (vendor || battery))
        loop->performAfter(0.0, [vendor, battery] {});
}

void StompdeckEngine::forgetConnection()
{
    // The gone board's timed steps must not reach the next one.
    cancel(kWriteConnParameters);
    cancel(kReadConnParameters);
    // waitingDisconnection_ and connectingDevice_ are left to the callers, because a change from
    // one board to another still needs them after the old connection is forgotten.
    connected_ = false;
    serviceInitialized_ = false;
    batteryServiceInitialized_ = false;
    disconnectRequested_ = false;
    connectedDevice_.reset();
    connectedDeviceName_.clear();
    dropServices();
}

void StompdeckEngine::postTimeoutIfPending()
{
    if (!timeoutStatus_)
        return;
    timeoutStatus_ = false;
    post(N::kBluetoothTimeoutDisconnectionFromDevice);
}

// ---------------------------------------------------------------- the manager's reports

void StompdeckEngine::bluetoothManagerIsWaitingForStateChange(BluetoothManager&)
{
    post(N::kBluetoothIsWaitingStateChange);
}
void StompdeckEngine::bluetoothManagerIsResetting(BluetoothManager&) { post(N::kBluetoothIsResetting); }
void StompdeckEngine::bluetoothManagerNotSupportingBluetoothLE(BluetoothManager&)
{
    post(N::kBluetoothNotSupportingLE);
}
void StompdeckEngine::bluetoothManagerUnauthorizedForBluetoothLE(BluetoothManager&)
{
    post(N::kBluetoothUnauthorizedLE);
}
void StompdeckEngine::bluetoothManagerPoweredOff(BluetoothManager&) { post(N::kBluetoothPoweredOff); }
void StompdeckEngine::bluetoothManagerPoweredOn(BluetoothManager&) { post(N::kBluetoothPoweredOn); }

void StompdeckEngine::bluetoothManagerDidDiscoverDevice(BluetoothManager&)
{
    post(N::kBluetoothDiscoveredDevice);
    const auto last = defaults_.StringForKey(kLastBoardKey);
    // With no remembered board, or a text that does not parse as an identifier, the discovery is
    // only announced and nothing connects by itself.
    const auto identifier = last ? Platform::Bluetooth::Uuid::Parse(*last) : std::nullopt;
    if (!identifier)
        return;
    // The report does not say which device was found, so the whole list is searched for the
    // remembered one.
    const auto devices = manager_->getScannedDevices();
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (devices[i]->peripheral()->identifier() == *identifier) {
            // Another board seen while the last one is being set up is no reason to start over
            // (a new scan lists the same board under a new entry).
            const auto& peripheral = devices[i]->peripheral();
            if ((connectedDevice_ && connectedDevice_->peripheral() == peripheral) ||
                (connectingDevice_ && connectingDevice_->peripheral() == peripheral))
                return;
            manager_->stopScanDevices();
            connectScannedDeviceAtIndex(static_cast<int>(i));
            return;
        }
}

void StompdeckEngine::bluetoothManagerDidConnectDevice(BluetoothManager&, const DevicePtr& device)
{
    if (!device)
        return;
    connected_ = true;
    disconnectRequested_ = false;
    connectedDevice_ = device;
    // Services left from an earlier connection go before new ones are made. Starting the vendor
    // service then sets off the chain that ends in kServiceInitialized.
    dropServices();
    stompDeckService_ = std::make_shared<StompdeckService>(device, this);
    stompDeckService_->startService();
    connectedDeviceName_ = device->peripheralName();
    // This announces the link only; the board is not validated yet, and listeners that need it
    // ready wait for kServiceInitialized.
    post(N::kBluetoothConnectedToDevice);
    // Remembered as soon as the link is up, so bluetoothManagerDidDiscoverDevice connects this
    // board by itself when a later scan finds it.
    defaults_.SetString(kLastBoardKey, device->peripheral()->identifier().Text());
    defaults_.Synchronize();
}

void StompdeckEngine::bluetoothManagerDidDisconnectDevice(BluetoothManager&, const DevicePtr&, const OptionalError&)
{
    forgetConnection();
    // When boards are being changed, the old one's departure is an inner step: the pending board
    // is connected with a fresh timer and kBluetoothDisconnectedFromDevice is not posted.
    if (waitingDisconnection_) {
        waitingDisconnection_ = false;
        connectPendingDevice();
        return;
    }
    // The attempt is over: its timer would only report a timeout a second time.
    connectionTimer_.stop();
    postTimeoutIfPending();
    // Left set, it would make bluetoothManagerDidDiscoverDevice take the same board, seen again,
    // for one still being set up and skip it.
    connectingDevice_.reset();
    post(N::kBluetoothDisconnectedFromDevice);
}

void StompdeckEngine::bluetoothManagerDidFailedConnectDevice(BluetoothManager&, const DevicePtr&, const OptionalError&)
{
    forgetConnection();
    connectingDevice_.reset();
    connectionTimer_.stop();
    postTimeoutIfPending();
    post(N::kBluetoothFailedConnectToDevice);
}

// ---------------------------------------------------------------- the connection sequence

void StompdeckEngine::stompDeckServiceDidDiscoverAllCharacteristics(StompdeckService& service)
{
    if (!isCurrent(service))
        return;
    timeoutStatus_ = true;
    service.readValidationCode();
}

// The key is never logged; without one the board cannot be validated and the connection
// timer ends the attempt.
void StompdeckEngine::stompDeckServiceDidUpdateValidationCode(StompdeckService& service,
                                                              const StompdeckProtocol::Code& challenge)
{
    if (!isCurrent(service))
        return;
    // The stored text is parsed anew for each challenge, so a key set after start-up is used at
    // the next validation.
    const auto key = settings_.deviceKey();
    if (!key) {
        std::fprintf(stderr,
                     "Foot controller: no device key is set (setting \"%s\"), so the board cannot be validated.\n",
                     KelvoSDSettingsModel::kDeviceKeyKey);
        return;
    }
    service.writeValidationCode(StompdeckProtocol::ValidationAnswer(challenge, *key));
}

void StompdeckEngine::stompDeckServiceDidWriteValidationCode(StompdeckService& service)
{
    if (!isCurrent(service))
        return;
    // From here on the battery service's report of notifications being off does not let the board
    // go by itself; the vendor service's report is awaited too.
    serviceInitialized_ = true;
    stompDeckBatteryService_ = std::make_shared<StompdeckBatteryService>(service.getDevice(), this);
    stompDeckBatteryService_->startService();
}

void StompdeckEngine::stompDeckBatteryServiceDidDiscoverAllCharacteristics(StompdeckBatteryService& service)
{
    // A service left from an earlier connection may still report; only the one held now may move
    // the sequence on.
    if (&service != stompDeckBatteryService_.get())
        return;
    if (manager_->isScanning())
        manager_->stopScanDevices();
    batteryServiceInitialized_ = true;
    // No real level is -1, so the first reading of this connection is posted even when it equals
    // the last one of the previous board.
    currentBatteryLevel_ = -1;
    resetStompdeckLeds();
    // Off is sent as intensity 0. The setting is limited to 0 to 255, so the cast loses nothing.
    if (stompDeckService_)
        stompDeckService_->writeBacklightWithValue(
            static_cast<std::uint8_t>(settings_.isBacklightEnabled() ? settings_.backlightIntensity() : 0));
    // The member is looked up when the call runs, not captured now, since the connection may end
    // during the wait.
    after(kConnParametersStepSeconds, kWriteConnParameters, [this] {
        if (stompDeckService_)
            stompDeckService_->writeConnParameters(StompdeckProtocol::kPreferredConnParameters);
    });
}

void StompdeckEngine::stompDeckServiceDidWriteConnParameters(StompdeckService&)
{
    after(kConnParametersStepSeconds, kReadConnParameters, [this] {
        if (stompDeckService_)
            stompDeckService_->readConnParameters();
    });
}

void StompdeckEngine::stompDeckServiceDidUpdateConnParameters(StompdeckService& service,
                                                              const StompdeckProtocol::ConnParameters&)
{
    if (!isCurrent(service))
        return;
    // Reaching this point ends the attempt successfully, so the timer must not fire any more. The
    // values read are not compared with the preferred ones; their arrival is what counts.
    connectionTimer_.stop();
    post(N::kServiceInitialized);
}

// ---------------------------------------------------------------- other vendor reports

void StompdeckEngine::stompDeckServiceDidWriteLed(StompdeckService& service) { service.readLedsStatus(); }
// As after an LED write, the state is read back, so kServiceDidChangeLeds carries what the board
// reports and not what was asked for.
void StompdeckEngine::stompDeckServiceDidWriteBacklightStatus(StompdeckService& service) { service.readLedsStatus(); }

void StompdeckEngine::stompDeckServiceDidUpdateLedsStatus(StompdeckService&,
                                                          const StompdeckProtocol::LedsStatus& status)
{
    Info info;
    for (std::size_t led = 0; led < status.leds.size(); ++led)
        info[N::kLedValueKeys[led]] = status.leds[led] ? 1 : 0;
    info[N::kBacklightValueKey] = status.backlight ? 1 : 0;
    post(N::kServiceDidChangeLeds, std::move(info));
}

void StompdeckEngine::stompDeckServiceDidUpdateRSSI(StompdeckService&, int rssi)
{
    post(N::kServiceDidUpdateRSSI, {{N::kRSSIValueKey, static_cast<double>(rssi)}});
}

void StompdeckEngine::stompDeckServiceDidWriteDeviceName(StompdeckService&)
{
    // The new name is taken over only now that the write is confirmed; the exchange also empties
    // the pending name.
    connectedDeviceName_ = std::exchange(renameDeviceName_, {});
    post(N::kServiceDidFinishDeviceRename);
}

void StompdeckEngine::stompDeckServiceDidFailRename(StompdeckService&)
{
    renameDeviceName_.clear();
    post(N::kServiceDidFailDeviceRename);
}

void StompdeckEngine::stompDeckServiceFailedDiscoverServices(StompdeckService&, const Error&)
{
    post(N::kBluetoothFailedConnectToDevice);
}
void StompdeckEngine::stompDeckServiceFailedDiscoverCharacteristics(StompdeckService&, const Error&)
{
    post(N::kBluetoothFailedConnectToDevice);
}
void StompdeckEngine::stompDeckBatteryServiceFailedDiscoverServices(StompdeckBatteryService&, const Error&)
{
    post(N::kBluetoothFailedConnectToDevice);
}
void StompdeckEngine::stompDeckBatteryServiceFailedDiscoverCharacteristics(StompdeckBatteryService&, const Error&)
{
    post(N::kBluetoothFailedConnectToDevice);
}

void StompdeckEngine::stompDeckBatteryServiceDidUpdateBatteryLevel(StompdeckBatteryService&, unsigned level)
{
    if (static_cast<int>(level) == currentBatteryLevel_)
        return;
    currentBatteryLevel_ = static_cast<int>(level);
    post(N::kBatteryServiceDidUpdateLevel, {{N::kBatteryLevelValueKey, static_cast<double>(currentBatteryLevel_)}});
}

// Stopping both services lets the board go as soon as both have stopped.
void StompdeckEngine::stompDeckServiceDidDisableNotifications(StompdeckService& service)
{
    if (!isCurrent(service))
        return;
    serviceInitialized_ = false;
    // Whichever service reports last lets the board go. A battery service that never became ready
    // has its flag false already, so it is not waited for.
    if (!batteryServiceInitialized_ && connected_ && connectedDevice_ && !disconnectRequested_) {
        disconnectRequested_ = true;
        manager_->disconnectDevice(connectedDevice_);
    }
    if (!connected_)
        dropServices();
}

void StompdeckEngine::stompDeckBatteryServiceDidDisableNotifications(StompdeckBatteryService& service)
{
    if (&service != stompDeckBatteryService_.get())
        return;
    batteryServiceInitialized_ = false;
    // If serviceInitialized_ is still true, the vendor service's confirmation is outstanding and
    // its report does the disconnecting.
    if (!serviceInitialized_ && connected_ && connectedDevice_ && !disconnectRequested_) {
        disconnectRequested_ = true;
        manager_->disconnectDevice(connectedDevice_);
    }
}

// ---------------------------------------------------------------- board

void StompdeckEngine::renameConnectedDevice(const std::string& name)
{
    // Held aside until the board confirms or refuses the write; until then connectedDeviceName_
    // keeps the old name.
    renameDeviceName_ = name;
    if (stompDeckService_)
        stompDeckService_->writeDeviceName(name);
    post(N::kServiceDidStartDeviceRename);
}

void StompdeckEngine::readConnectedDeviceRSSI()
{
    if (stompDeckService_)
        stompDeckService_->readRSSI();
}

void StompdeckEngine::readConnectedDeviceBatteryLevel()
{
    // The flag is set once the battery characteristics are found and cleared when notifications go
    // off, so no read is tried outside that span.
    if (batteryServiceInitialized_ && stompDeckBatteryService_)
        stompDeckBatteryService_->readBatteryLevel();
}

// ---------------------------------------------------------------- settings

void StompdeckEngine::setProgramChangeMode(bool on)
{
    settings_.setProgramChangeMode(on);
    // setLedValue records switch states in program-change mode too. Without clearing them, a
    // switch left lit would count as on, and its first press in control-change mode would send 0
    // and not 127.
    clearSwitchStates();
    resetStompdeckLeds();
    // All LEDs have just been turned off, so the next select() has no earlier one to put out.
    lastLedActive_ = kNoLed;
    post(N::kModeChanged);
}

void StompdeckEngine::setAllowBankChange(bool on)
{
    settings_.setAllowBankChange(on);
    clearSwitchStates();
    resetStompdeckLeds();
    post(N::kAllowBankChanged);
}

void StompdeckEngine::setChannel(int channel)
{
    settings_.setChannel(channel);
    post(N::kSettingsChannelChanged);
}

void StompdeckEngine::setBacklightEnabled(bool on)
{
    settings_.setBacklightEnabled(on);
    // The intensity setting is left alone, so switching the backlight back on restores the former
    // brightness.
    if (stompDeckService_)
        stompDeckService_->writeBacklightWithValue(static_cast<std::uint8_t>(on ? settings_.backlightIntensity() : 0));
}

void StompdeckEngine::setBacklightIntensity(int intensity)
{
    settings_.setBacklightIntensity(intensity);
    // While the backlight is off only the setting changes, and setBacklightEnabled sends it later.
    // The limited value is read back for the cast: 300 becomes 255, where casting the argument
    // itself would give 44.
    if (settings_.isBacklightEnabled() && stompDeckService_)
        stompDeckService_->writeBacklightWithValue(static_cast<std::uint8_t>(settings_.backlightIntensity()));
}

std::string StompdeckEngine::getGlobalControlNameForSwitch(int index) const
{
    // Switches are 0 to 3 and the external inputs 4 and 5. If two controls share a switch, the
    // earlier in the table wins, so Tuner comes before Play. The index must not be -1, which marks
    // a control with no switch learned.
    for (const auto& [setting, name] : kGlobalControls)
        if (settings_.value(setting) == index)
            return name;
    return {};
}

// ---------------------------------------------------------------- banks

int StompdeckEngine::getCurrentProgramChangeBankPCValueForControl(int control) const
{
    return control >= 0 && control < 4 ? currentProgramChangeBank().programChangeValueForSwitch(control) : 0;
}

void StompdeckEngine::setCurrentProgramChangeBankNumber(int number)
{
    // Numbers out of range are refused here, because the settings would limit them: 32 would
    // quietly become bank 31. Choosing the current bank again does nothing, so its LEDs stay lit.
    if (number < 0 || number >= kMaxNumBanks || number == getCurrentProgramChangeBankNumber())
        return;
    resetStompdeckLeds();
    settings_.setLastProgramChangeBankNumber(number);
    post(N::kProgramChangeBankNumberChanged);
}

void StompdeckEngine::setCurrentControlChangeBankNumber(int number)
{
    if (number < 0 || number >= kMaxNumBanks || number == getCurrentControlChangeBankNumber())
        return;
    resetStompdeckLeds();
    settings_.setLastControlChangeBankNumber(number);
    post(N::kControlChangeBankNumberChanged);
}

void StompdeckEngine::setCurrentControlChangeBankProgramChangeValue(int value)
{
    controlChangeBanks_[Bank(getCurrentControlChangeBankNumber())].setProgramChangeValue(value);
    post(N::kControlChangeBankProgramChangeChanged);
}

void StompdeckEngine::handleBankUp()
{
    if (isProgramChangeMode()) {
        const int next = getCurrentProgramChangeBankNumber() + 1;
        // Banks do not wrap round: from bank 31, up changes nothing and posts nothing.
        if (next >= kMaxNumBanks)
            return;
        setCurrentProgramChangeBankNumber(next);
        post(N::kProgramChangeBanksRangeChanged);
    } else {
        const int next = getCurrentControlChangeBankNumber() + 1;
        if (next < kMaxNumBanks)
            setCurrentControlChangeBankNumber(next);
    }
}

void StompdeckEngine::handleBankDown()
{
    if (isProgramChangeMode()) {
        const int next = getCurrentProgramChangeBankNumber() - 1;
        if (next < 0)
            return;
        setCurrentProgramChangeBankNumber(next);
        post(N::kProgramChangeBanksRangeChanged);
    } else {
        const int next = getCurrentControlChangeBankNumber() - 1;
        if (next >= 0)
            setCurrentControlChangeBankNumber(next);
    }
}

// ---------------------------------------------------------------- LEDs

void StompdeckEngine::setLedValue(bool on, int led)
{
    if (led < 0 || led >= 4)
        return;
    if (stompDeckService_)
        stompDeckService_->writeLed(led, on);
    // Recorded with or without a board. This is more than a display state: the control-change
    // toggles work out their next value from it.
    lastStatusSwitch_[static_cast<std::size_t>(led)] = on;
}

void StompdeckEngine::writeAllLeds(bool on)
{
    // Writes to the board only and leaves lastStatusSwitch_ as it is, so a flash does not lose the
    // toggles; callers that want those cleared do it themselves.
    if (stompDeckService_)
        for (int led = 0; led < 4; ++led)
            stompDeckService_->writeLed(led, on);
}

void StompdeckEngine::resetStompdeckLeds()
{
    writeAllLeds(false);
    post(N::kServiceDidResetLeds);
}

void StompdeckEngine::flashStompdeckLeds()
{
    writeAllLeds(true);
    // Tagged so that the next press of A or B can cancel it; otherwise it would put out the LED
    // which that press has just lit.
    after(kFlashSeconds, kFlashReset, [this] { writeAllLeds(false); });
}

// ---------------------------------------------------------------- switches

void StompdeckEngine::stompDeckServiceDidUpdateSwitch(StompdeckService& service, std::int32_t index,
                                                      std::uint32_t value)
{
    if (!isCurrent(service) || index < 0 || index >= 4)
        return;
    const bool pressed = value != 0;
    // A global control takes precedence over the mode, but only for a switch assigned to one;
    // while learning, every switch goes this way, whatever the setting.
    if ((settings_.allowGlobalControls() && switchAssignedToGlobalControl(index)) || globalControlsLearnMode_)
        handleGlobalControls(index, pressed);
    else if (isProgramChangeMode())
        handleSwitchProgramChange(index, pressed);
    else
        handleSwitchControlChange(index, pressed);
}

void StompdeckEngine::sendSwitchControl(int index, bool on)
{
    // This also stores the new state, which makes the next toggle send the opposite. The switch
    // index serves as the controller number: switch 2 sends 127 or 0 on controller 2.
    setLedValue(on, index);
    midiManager_.sendControlChange(index, on ? kControlChangeOn : 0, sendChannel());
}

// While a global control is being learned the board must send, or the learn could never
// complete; otherwise the setting decides.
void StompdeckEngine::handleGlobalControls(int index, bool)
{
    if (!settings_.allowGlobalControls() && !globalControlsLearnMode_)
        return;
    // Presses and releases both arrive here and each one toggles: starting from off, the press
    // sends 127 and the release sends 0.
    sendSwitchControl(index, !switchState(index));
}

void StompdeckEngine::handleSwitchControlChange(int index, bool pressed)
{
    // Releases are ignored, so the switch latches: the first press sends 127, the second 0.
    if (!pressed)
        return;
    sendSwitchControl(index, !switchState(index));
    post(N::kSwitchChanged[static_cast<std::size_t>(index)]);
}

void StompdeckEngine::select(int index)
{
    // The old LED goes out before the new one is lit; when both are the same LED, this order
    // leaves it on.
    if (lastLedActive_ != kNoLed)
        setLedValue(false, lastLedActive_);
    lastLedActive_ = ledIndexForSwitch(index);
    setLedValue(true, lastLedActive_);
    // With the default values, switch C (index 2) in bank 3 sends program 4 * 3 + 2 = 14.
    midiManager_.sendProgramChange(currentProgramChangeBank().programChangeValueForSwitch(index), sendChannel());
}

void StompdeckEngine::handleSwitchProgramChange(int index, bool pressed)
{
    const std::size_t s = static_cast<std::size_t>(index);
    // With bank changes off no switch has a second meaning, so the program can go out at the press
    // without waiting for the release.
    if (!settings_.allowBankChange()) {
        if (pressed)
            select(index);
        post(pressed ? N::kSwitchPressed[s] : N::kSwitchReleased[s]);
        return;
    }
    if (index >= 2) {
        // C and D send when let go; the notifications are those the screens expect.
        if (!pressed)
            select(index);
        post(pressed ? N::kSwitchReleased[s] : N::kSwitchPressed[s]);
        return;
    }
    // A held goes a bank up and B held goes a bank down, while a short press selects. Which one is
    // meant is known only at the release, so the press sends no program.
    const bool up = index == 0;
    if (pressed) {
        // Only the long-press and flash actions: the connection's own steps go on.
        cancel(kLongPress);
        cancel(kFlashReset);
        setLedValue(true, index);
        // Arms the long press: delayedBankChange acts only while this is set, and sets
        // didDelayedBankChange_ for the release to read.
        canFlashLeds_ = true;
        didDelayedBankChange_ = false;
        after(kLongPressSeconds, kLongPress, [this, up] { delayedBankChange(up); });
        post(N::kSwitchPressed[s]);
        return;
    }
    if (didDelayedBankChange_) {
        // The bank changes when the switch is let go; the flash at the end of the hold time only
        // shows that it will.
        up ? handleBankUp() : handleBankDown();
        // No switch counts as chosen after a bank change, so the next select() does not put out an
        // LED first.
        lastLedActive_ = kNoLed;
    } else {
        // A short press. The long-press call is still scheduled, and clearing this flag makes it
        // return without flashing or marking a bank change.
        canFlashLeds_ = false;
        select(index);
    }
    post(N::kSwitchReleased[s]);
}

// Marks the hold as long and flashes, nothing more. The release works out the direction again from
// the switch index, so the argument is not used.
void StompdeckEngine::delayedBankChange(bool)
{
    if (!canFlashLeds_)
        return;
    didDelayedBankChange_ = true;
    flashStompdeckLeds();
}

// ---------------------------------------------------------------- external inputs

void StompdeckEngine::stompDeckServiceDidUpdateExtSwitch(StompdeckService&, std::int32_t index, std::uint32_t level)
{
    // Limited before the cast, because a large unsigned level would not fit an int and the
    // calibration ends lie within 0 to 255.
    if (index == 0 || index == 1)
        handleExtSwitch(index, static_cast<int>(std::min<std::uint32_t>(level, 255)));
}

void StompdeckEngine::handleExtSwitch(int input, int raw)
{
    const std::size_t i = Input(input);
    if (isCalibratingExt_[i]) {
        // During calibration the raw level is only kept for setExtPedalMinValue and
        // setExtPedalMaxValue, and no MIDI goes out. This notification numbers the inputs 4 and 5,
        // while kExtSwitchValueChanged numbers them 0 and 1.
        lastCalibrationValue_[i] = raw;
        post(N::kExtPedalDidCalibration, {{N::kExtSwitchIndexKey, static_cast<double>(kFirstInputController + input)}});
        return;
    }
    const int minimum = settings_.extPedalMinValue(input);
    const int maximum = settings_.extPedalMaxValue(input);
    // A minimum above the maximum is a pedal wired the other way round: the same line,
    // falling, maps it reversed. Equal ends leave nothing to map and give 0.
    int value = 0;
    if (maximum != minimum) {
        // With ends 50 and 200, a raw 125 gives 75 / 150 = 0.5 and so 63 after truncation. With
        // the ends swapped, a raw 50 gives -150 / -150 = 1 and so 127. Levels beyond the ends stay
        // at 0 or 127.
        const float t =
            std::clamp(static_cast<float>(raw - minimum) / static_cast<float>(maximum - minimum), 0.0f, 1.0f);
        value = static_cast<int>(t * 127.0f);
    }
    // Compared after mapping, so jitter that lands on the same value sends nothing: with ends 0
    // and 255, raw 99 and 100 both give 49.
    if (value == lastValueExt_[i])
        return;
    lastValueExt_[i] = value;
    handleExtSwitchValueChange(input, value);
    post(N::kExtSwitchValueChanged, {{N::kExtSwitchIndexKey, static_cast<double>(input)},
                                     {N::kExtSwitchValueKey, static_cast<double>(static_cast<float>(value) / 127.0f)}});
}

int StompdeckEngine::normalizedExtPedalValue(int value, int input) const
{
    const float minOut = static_cast<float>(settings_.extPedalMinOutputValue(input));
    const float maxOut = static_cast<float>(settings_.extPedalMaxOutputValue(input));
    // Scales 0 to 127 into the output range given in percent. With 20 and 80, value 0 gives 25 and
    // value 127 gives 101, both truncated. A minimum above the maximum reverses the output: with
    // 100 and 0, value 127 gives 0.
    return static_cast<int>(((maxOut - minOut) / 100.0f * static_cast<float>(value) / 127.0f + minOut / 100.0f) *
                            127.0f);
}

void StompdeckEngine::handleExtSwitchValueChange(int input, int value)
{
    const std::size_t i = Input(input);
    const int controller = kFirstInputController + static_cast<int>(i);
    if (settings_.extPedalType(input)) {
        midiManager_.sendControlChange(controller, normalizedExtPedalValue(value, input), sendChannel());
        return;
    }
    if (settings_.extPedalMode(input)) {
        // A momentary switch sends the mapped value as it is; the output range applies to
        // expression pedals alone.
        midiManager_.sendControlChange(controller, value, sendChannel());
        return;
    }
    // Latch: a rise from 63 or less to 64 or more toggles.
    const int previous = lastValueExtSwitch_[i];
    // Stored before the test, so every report becomes the next one's previous value. Going from 63
    // to 64 toggles, 64 to 100 does not, and the level must fall to 63 or less before it can
    // toggle again.
    lastValueExtSwitch_[i] = value;
    if (value < 64 || previous > 63)
        return;
    lastStatusExtSwitch_[i] = !lastStatusExtSwitch_[i];
    midiManager_.sendControlChange(controller, lastStatusExtSwitch_[i] ? kControlChangeOn : 0, sendChannel());
}

// Takes the controller number, 4 or 5, not the input number; any value other than 4 selects input
// 1.
void StompdeckEngine::startCalibration(int index) { isCalibratingExt_[index == kFirstInputController ? 0 : 1] = true; }

// Ends calibration for both inputs; the last raw levels stay, so an end can still be stored
// afterwards.
void StompdeckEngine::stopCalibration() { isCalibratingExt_.fill(false); }

void StompdeckEngine::setExtPedalMinValue(int input)
{
    // Stores the last raw level seen while calibrating, so the pedal has to rest at this end
    // before the call.
    settings_.setExtPedalMinValue(input, lastCalibrationValue_[Input(input)]);
    post(N::kExtPedalMinValueWritten);
}

void StompdeckEngine::setExtPedalMaxValue(int input)
{
    // A maximum below the minimum is stored as it is, and handleExtSwitch then maps the pedal
    // reversed.
    settings_.setExtPedalMaxValue(input, lastCalibrationValue_[Input(input)]);
    post(N::kExtPedalMaxValueWritten);
}
