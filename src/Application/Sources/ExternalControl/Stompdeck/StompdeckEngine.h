#pragma once
// Drives the Bluetooth LE foot controller: finds the board (the last one by itself),
// connects, answers its validation challenge with the device key of the settings, starts
// the battery service, sets LEDs, backlight and connection parameters, and turns every
// switch and input event into MIDI control or program changes through its MIDI manager.
// It keeps 32 program-change and 32 control-change banks, switches banks on a long press of
// A or B, calibrates the external pedals, and tells the screens everything through named
// notifications.
//
// Everything runs on the main thread; its timers and delayed steps run on the main run
// loop (a virtual clock's in tests). The connection timer runs from the connection request
// until the board is set up: a board that never confirms the validation answer ends in the
// timeout notification and a disconnection, not in a board that does nothing.

#include "Application/Sources/Bluetooth/BluetoothManager.h"
#include "Application/Sources/Bluetooth/Services/StompdeckBatteryService.h"
#include "Application/Sources/Bluetooth/Services/StompdeckService.h"
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBankModel.h"
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDMIDIManager.h"
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDSettingsModel.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/RunLoop/Timer.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class StompdeckEngine final : public BluetoothManagerDelegate,
                              public StompdeckServiceDelegate,
                              public StompdeckBatteryServiceDelegate {
public:
    // The user information of the notifications: numbers (booleans as 0 and 1).
    using Info = std::map<std::string, double>;
    using DevicePtr = BluetoothManagerDelegate::DevicePtr;
    using OptionalError = BluetoothManagerDelegate::OptionalError;
    using Error = Platform::Bluetooth::Error;

    static constexpr const char* kLastBoardKey = "Stompdeck_LastBoard_UUID";
    static constexpr int kNoLed = 4;
    static constexpr double kConnectionTimeoutSeconds = 15.0;
    static constexpr double kLongPressSeconds = 1.5;
    static constexpr double kFlashSeconds = 0.3;
    static constexpr double kConnParametersStepSeconds = 1.0;

    // The central is the radio (a simulated one where the machine has none).
    StompdeckEngine(Platform::UserDefaults& defaults, Platform::NotificationCenter& notifications,
                    std::unique_ptr<Platform::Bluetooth::Central> central);
    ~StompdeckEngine() override;
    StompdeckEngine(const StompdeckEngine&) = delete;
    StompdeckEngine& operator=(const StompdeckEngine&) = delete;

    KelvoSDMIDIManager& midiManager() { return midiManager_; }
    KelvoSDSettingsModel& settingsModel() { return settings_; }
    const KelvoSDSettingsModel& settingsModel() const { return settings_; }

    // ---- Bluetooth state and scan results
    bool isBluetoothReady() const { return manager_->isReady(); }
    bool isScanningDevices() const { return manager_->isScanning(); }
    void startScanDevices() { manager_->startScanDevices(); }
    void stopScanDevices() { manager_->stopScanDevices(); }
    int getNumScannedDevices() const { return static_cast<int>(manager_->getScannedDevices().size()); }
    // None, "" and false for an index out of range.
    DevicePtr scannedDeviceAtIndex(int index) const;
    std::string getScannedDeviceNameAtIndex(int index) const;
    bool getConnectionStatusForScannedDeviceAtIndex(int index) const;
    bool isInScannedDevicesList(const DevicePtr& device) const;

    // ---- connection
    void connectScannedDeviceAtIndex(int index);
    // Stops both services; the board is let go once they have stopped (at once when it has
    // no subscription to end).
    void disconnectConnectedDevice();
    bool waitingDisconnection() const { return waitingDisconnection_; }
    bool isBluetoothConnected() const { return connected_; }
    bool isBluetoothServiceInitialized() const { return serviceInitialized_; }
    bool isConnectionTimerRunning() const { return connectionTimer_.isRunning(); }
    const std::string& getConnectedDeviceName() const { return connectedDeviceName_; }

    // ---- board
    void renameConnectedDevice(const std::string& name);
    void readConnectedDeviceRSSI();
    void readConnectedDeviceBatteryLevel();
    int currentBatteryLevel() const { return currentBatteryLevel_; }

    // ---- mode and settings
    bool isProgramChangeMode() const { return settings_.isProgramChangeMode(); }
    void setProgramChangeMode(bool on);
    bool allowBankChange() const { return settings_.allowBankChange(); }
    void setAllowBankChange(bool on);
    int getChannel() const { return settings_.channel(); }
    void setChannel(int channel);
    bool canSendProgramChangeInControlChangeMode() const { return settings_.canSendProgramChangeInControlChangeMode(); }
    void setSendProgramChangeInControlChangeMode(bool on) { settings_.setSendProgramChangeInControlChangeMode(on); }
    bool isBacklightEnabled() const { return settings_.isBacklightEnabled(); }
    void setBacklightEnabled(bool on);
    int getBacklightIntensity() const { return settings_.backlightIntensity(); }
    void setBacklightIntensity(int intensity);

    // ---- global controls
    bool allowGlobalControls() const { return settings_.allowGlobalControls(); }
    void setAllowGlobalControls(bool on) { settings_.setAllowGlobalControls(on); }
    bool switchAssignedToGlobalControl(int index) const { return !getGlobalControlNameForSwitch(index).empty(); }
    std::string getGlobalControlNameForSwitch(int index) const;
    bool gloabalControlsLearnMode() const { return globalControlsLearnMode_; }
    void setGloabalControlsLearnMode(bool on) { globalControlsLearnMode_ = on; }

    // ---- external inputs (0 or 1)
    bool getExtPedalType(int input) const { return settings_.extPedalType(input); }
    void setExtPedalType(int input, bool pedal) { settings_.setExtPedalType(input, pedal); }
    bool getExtPedalMode(int input) const { return settings_.extPedalMode(input); }
    void setExtPedalMode(int input, bool momentary) { settings_.setExtPedalMode(input, momentary); }
    int getExtPedalMinOutputValue(int input) const { return settings_.extPedalMinOutputValue(input); }
    void setExtPedalMinOutputValue(int input, int percent) { settings_.setExtPedalMinOutputValue(input, percent); }
    int getExtPedalMaxOutputValue(int input) const { return settings_.extPedalMaxOutputValue(input); }
    void setExtPedalMaxOutputValue(int input, int percent) { settings_.setExtPedalMaxOutputValue(input, percent); }
    // 4 calibrates input 0, any other value input 1; stop ends both.
    void startCalibration(int index);
    void stopCalibration();
    // The last raw value seen while calibrating becomes the input's minimum or maximum.
    void setExtPedalMinValue(int input);
    void setExtPedalMaxValue(int input);
    int lastCalibrationValue(int input) const { return lastCalibrationValue_[Input(input)]; }
    // Sends a normalised value (0 to 127) of the input as its type and mode say.
    void handleExtSwitchValueChange(int input, int value);
    int normalizedExtPedalValue(int value, int input) const;

    // ---- banks
    int getCurrentProgramChangeBankNumber() const { return settings_.lastProgramChangeBankNumber(); }
    // A number out of 0 to 31 changes nothing.
    void setCurrentProgramChangeBankNumber(int number);
    const std::string& getCurrentProgramChangeBankName() const { return currentProgramChangeBank().bankName(); }
    void setCurrentProgramChangeBankName(std::string name)
    {
        programChangeBanks_[Bank(getCurrentProgramChangeBankNumber())].setBankName(std::move(name));
    }
    // 0 for a control other than switches 0 to 3.
    int getCurrentProgramChangeBankPCValueForControl(int control) const;
    int getCurrentControlChangeBankNumber() const { return settings_.lastControlChangeBankNumber(); }
    void setCurrentControlChangeBankNumber(int number);
    const std::string& getCurrentControlChangeBankName() const { return currentControlChangeBank().bankName(); }
    void setCurrentControlChangeBankName(std::string name)
    {
        controlChangeBanks_[Bank(getCurrentControlChangeBankNumber())].setBankName(std::move(name));
    }
    int getCurrentControlChangeBankProgramChangeValue() const
    {
        return currentControlChangeBank().programChangeValue();
    }
    void setCurrentControlChangeBankProgramChangeValue(int value);
    void handleBankUp();
    void handleBankDown();

    // ---- LEDs (0 to 3)
    // Writes the LED when a board is there, and in any case takes the value as that
    // switch's state, so the next toggle starts from what the LED shows.
    void setLedValue(bool on, int led);
    bool switchState(int index) const
    {
        return index >= 0 && index < 4 && lastStatusSwitch_[static_cast<std::size_t>(index)];
    }
    int lastLedActive() const { return lastLedActive_; }
    void resetStompdeckLeds();
    void flashStompdeckLeds();
    static int ledIndexForSwitch(int index) { return index >= 0 && index < 4 ? index : kNoLed; }

    // ---- BluetoothManagerDelegate
    void bluetoothManagerIsWaitingForStateChange(BluetoothManager&) override;
    void bluetoothManagerIsResetting(BluetoothManager&) override;
    void bluetoothManagerNotSupportingBluetoothLE(BluetoothManager&) override;
    void bluetoothManagerUnauthorizedForBluetoothLE(BluetoothManager&) override;
    void bluetoothManagerPoweredOff(BluetoothManager&) override;
    void bluetoothManagerPoweredOn(BluetoothManager&) override;
    void bluetoothManagerDidDiscoverDevice(BluetoothManager&) override;
    void bluetoothManagerDidConnectDevice(BluetoothManager&, const DevicePtr& device) override;
    void bluetoothManagerDidDisconnectDevice(BluetoothManager&, const DevicePtr& device,
                                             const OptionalError& error) override;
    void bluetoothManagerDidFailedConnectDevice(BluetoothManager&, const DevicePtr& device,
                                                const OptionalError& error) override;

    // ---- StompdeckServiceDelegate
    void stompDeckServiceDidDiscoverAllCharacteristics(StompdeckService&) override;
    void stompDeckServiceDidUpdateSwitch(StompdeckService&, std::int32_t index, std::uint32_t value) override;
    void stompDeckServiceDidUpdateExtSwitch(StompdeckService&, std::int32_t index, std::uint32_t level) override;
    void stompDeckServiceDidUpdateConnParameters(StompdeckService&, const StompdeckProtocol::ConnParameters&) override;
    void stompDeckServiceDidUpdateLedsStatus(StompdeckService&, const StompdeckProtocol::LedsStatus& status) override;
    void stompDeckServiceDidUpdateValidationCode(StompdeckService&, const StompdeckProtocol::Code& challenge) override;
    void stompDeckServiceDidDisableNotifications(StompdeckService&) override;
    void stompDeckServiceDidFailRename(StompdeckService&) override;
    void stompDeckServiceFailedDiscoverServices(StompdeckService&, const Error&) override;
    void stompDeckServiceFailedDiscoverCharacteristics(StompdeckService&, const Error&) override;
    void stompDeckServiceDidUpdateRSSI(StompdeckService&, int rssi) override;
    void stompDeckServiceDidWriteLed(StompdeckService&) override;
    void stompDeckServiceDidWriteConnParameters(StompdeckService&) override;
    void stompDeckServiceDidWriteBacklightStatus(StompdeckService&) override;
    void stompDeckServiceDidWriteDeviceName(StompdeckService&) override;
    void stompDeckServiceDidWriteValidationCode(StompdeckService&) override;

    // ---- StompdeckBatteryServiceDelegate
    void stompDeckBatteryServiceDidDiscoverAllCharacteristics(StompdeckBatteryService&) override;
    void stompDeckBatteryServiceDidUpdateBatteryLevel(StompdeckBatteryService&, unsigned level) override;
    void stompDeckBatteryServiceDidDisableNotifications(StompdeckBatteryService&) override;
    void stompDeckBatteryServiceFailedDiscoverServices(StompdeckBatteryService&, const Error&) override;
    void stompDeckBatteryServiceFailedDiscoverCharacteristics(StompdeckBatteryService&, const Error&) override;

private:
    // Tags of the delayed steps on the run loop.
    enum Delayed : int { kLongPress = 1, kFlashReset, kWriteConnParameters, kReadConnParameters };

    static std::size_t Input(int input) { return input == 0 ? 0 : 1; }
    static std::size_t Bank(int number) { return static_cast<std::size_t>(number); }
    const KelvoSDProgramChangeBankModel& currentProgramChangeBank() const
    {
        return programChangeBanks_[Bank(getCurrentProgramChangeBankNumber())];
    }
    const KelvoSDControlChangeBankModel& currentControlChangeBank() const
    {
        return controlChangeBanks_[Bank(getCurrentControlChangeBankNumber())];
    }
    // Reports of a service left from an earlier connection are dropped.
    bool isCurrent(const StompdeckService& service) const { return &service == stompDeckService_.get(); }
    int sendChannel() const;
    void post(const char* name, Info info = {});
    void after(double seconds, Delayed tag, std::function<void()> call);
    void cancel(Delayed tag);

    void startConnectionTimer();
    void connectionTimerFired();
    void connectPendingDevice();
    void stopServices();
    void requestDisconnection();
    void dropServices();
    void forgetConnection();
    void postTimeoutIfPending();
    void writeAllLeds(bool on);
    void clearSwitchStates() { lastStatusSwitch_.fill(false); }
    void sendSwitchControl(int index, bool on);

    void handleGlobalControls(int index, bool pressed);
    void handleSwitchControlChange(int index, bool pressed);
    void handleSwitchProgramChange(int index, bool pressed);
    void select(int index);
    void delayedBankChange(bool up);
    void handleExtSwitch(int input, int raw);

    Platform::UserDefaults& defaults_;
    Platform::NotificationCenter& notifications_;
    std::weak_ptr<Platform::RunLoop> loop_;
    KelvoSDSettingsModel settings_;
    std::vector<KelvoSDProgramChangeBankModel> programChangeBanks_;
    std::vector<KelvoSDControlChangeBankModel> controlChangeBanks_;
    KelvoSDMIDIManager midiManager_;

    DevicePtr connectedDevice_;
    DevicePtr connectingDevice_;
    std::string connectedDeviceName_;
    std::string renameDeviceName_;
    std::shared_ptr<StompdeckService> stompDeckService_;
    std::shared_ptr<StompdeckBatteryService> stompDeckBatteryService_;
    bool connected_ = false;
    bool serviceInitialized_ = false;
    bool batteryServiceInitialized_ = false;
    bool timeoutStatus_ = false;
    bool waitingDisconnection_ = false;
    bool disconnectionFromTimer_ = false;
    bool disconnectRequested_ = false;
    Platform::Timer connectionTimer_;
    int currentBatteryLevel_ = -1;

    std::array<bool, 4> lastStatusSwitch_{};
    int lastLedActive_ = kNoLed;
    bool canFlashLeds_ = false;
    bool didDelayedBankChange_ = false;
    bool globalControlsLearnMode_ = false;

    std::array<int, 2> lastValueExt_{-1, -1};
    std::array<int, 2> lastValueExtSwitch_{};
    std::array<bool, 2> lastStatusExtSwitch_{};
    std::array<bool, 2> isCalibratingExt_{};
    std::array<int, 2> lastCalibrationValue_{};

    // Last: its reports stop before the rest goes.
    std::unique_ptr<BluetoothManager> manager_;
};
