/*
 * Holds plain text constants shared by whoever posts a foot-controller event and whoever observes
 * it; there is no logic here. A poster passes one of the names and, where numbers go with the
 * event, files them under the keys at the bottom, and an observer reads them back under the same
 * keys. Both ends have to use these constants, because a text typed out by hand and misspelt would
 * still compile and then fail to match. The values are inline constexpr, so many sources can
 * include them and still share one definition of each.
 */
#pragma once
// The names of what the foot-controller engine posts (its object is always the engine) and
// the keys of their information, a StompdeckEngine::Info of numbers.

namespace StompdeckNotifications {

// The texts use three prefixes, KelvoBluetooth, KelvoStompdeck and KelvoSD, so a text cannot be
// worked out from the name of its constant: kModeChanged is KelvoSDModeChangedNotification, while
// kServiceInitialized is KelvoStompdeckServiceInitializedNotification.
inline constexpr const char* kBluetoothIsWaitingStateChange = "KelvoBluetoothIsWaitingStateChangeNotification";
inline constexpr const char* kBluetoothIsResetting = "KelvoBluetoothIsResettingNotification";
inline constexpr const char* kBluetoothNotSupportingLE = "KelvoBluetoothNotSupportingLENotification";
inline constexpr const char* kBluetoothUnauthorizedLE = "KelvoBluetoothUnauthorizedLENotification";
inline constexpr const char* kBluetoothPoweredOff = "KelvoBluetoothPoweredOffNotification";
inline constexpr const char* kBluetoothPoweredOn = "KelvoBluetoothPoweredOnNotification";
inline constexpr const char* kBluetoothDiscoveredDevice = "KelvoBluetoothDiscoveredDeviceNotification";
inline constexpr const char* kBluetoothConnectedToDevice = "KelvoBluetoothConnectedToDeviceNotification";
inline constexpr const char* kBluetoothDisconnectedFromDevice = "KelvoBluetoothDisconnectedFromDeviceNotification";
inline constexpr const char* kBluetoothFailedConnectToDevice = "KelvoBluetoothFailedConnectToDeviceNotification";
inline constexpr const char* kBluetoothTimeoutDisconnectionFromDevice =
    "KelvoBluetoothTimeoutDisconnectionFromDeviceNotification";
// A rename has separate names for its start, its finish and its failure, so an observer that shows
// progress from the first has to listen for both of the others to end it.
inline constexpr const char* kServiceDidStartDeviceRename = "KelvoStompdeckServiceDidStartDeviceRenameNotification";
inline constexpr const char* kServiceDidFinishDeviceRename = "KelvoStompdeckServiceDidFinishDeviceRenameNotification";
inline constexpr const char* kServiceDidFailDeviceRename = "KelvoStompdeckServiceDidFailDeviceRenameNotification";
inline constexpr const char* kProgramChangeBanksRangeChanged = "KelvoSDProgramChangeBanksRangeChangedNotification";
inline constexpr const char* kProgramChangeBankNumberChanged = "KelvoSDProgramChangeBankNumberChangedNotification";
inline constexpr const char* kControlChangeBankNumberChanged = "KelvoSDControlChangeBankNumberChangedNotification";
inline constexpr const char* kControlChangeBankProgramChangeChanged =
    "KelvoSDControlChangeBankProgramChangeChangedNotification";
inline constexpr const char* kModeChanged = "KelvoSDModeChangedNotification";
inline constexpr const char* kSettingsChannelChanged = "KelvoSDSettingsChannelChangedNotification";
inline constexpr const char* kAllowBankChanged = "KelvoSDAllowBankChangedNotification";
inline constexpr const char* kExtPedalDidCalibration = "KelvoSDExtPedalDidCalibrationNotification";
inline constexpr const char* kExtPedalMinValueWritten = "KelvoSDExtPedalMinValueWrittenNotification";
inline constexpr const char* kExtPedalMaxValueWritten = "KelvoSDExtPedalMaxValueWrittenNotification";
inline constexpr const char* kServiceInitialized = "KelvoStompdeckServiceInitializedNotification";
inline constexpr const char* kExtSwitchValueChanged = "KelvoStompdeckExtSwitchValueChangedNotification";
inline constexpr const char* kServiceDidResetLeds = "KelvoStompdeckServiceDidResetLedsNotification";
inline constexpr const char* kServiceDidChangeLeds = "KelvoStompdeckServiceDidChangeLedsNotification";
inline constexpr const char* kServiceDidUpdateRSSI = "KelvoStompdeckServiceDidUpdateRSSINotification";
inline constexpr const char* kBatteryServiceDidUpdateLevel = "KelvoStompdeckBatteryServiceDidUpdateLevelNotification";
// Declared for the screens; nothing posts it.
inline constexpr const char* kServiceNotSynched = "KelvoStompdeckServiceNotSynchedNotification";

// Pressed, released and changed, for switches A to D.
inline constexpr const char* kSwitchPressed[4] = {
    "KelvoStompdeckMIDISwitchAPressedNotification", "KelvoStompdeckMIDISwitchBPressedNotification",
    "KelvoStompdeckMIDISwitchCPressedNotification", "KelvoStompdeckMIDISwitchDPressedNotification"};
// Same order as kSwitchPressed, so one index means one switch in the three tables: index 2 gives
// switch C pressed, released and changed. Nothing checks the index, which has to stay within 0 to
// 3.
inline constexpr const char* kSwitchReleased[4] = {
    "KelvoStompdeckMIDISwitchAReleasedNotification", "KelvoStompdeckMIDISwitchBReleasedNotification",
    "KelvoStompdeckMIDISwitchCReleasedNotification", "KelvoStompdeckMIDISwitchDReleasedNotification"};
inline constexpr const char* kSwitchChanged[4] = {
    "KelvoStompdeckMIDISwitchAChangedNotification", "KelvoStompdeckMIDISwitchBChangedNotification",
    "KelvoStompdeckMIDISwitchCChangedNotification", "KelvoStompdeckMIDISwitchDChangedNotification"};

// From here on the texts are keys into the information rather than names to observe; their ending,
// Key instead of Notification, keeps the two kinds apart.
inline constexpr const char* kExtSwitchIndexKey = "KelvoStompdeckExtSwitchIndexKey";
inline constexpr const char* kExtSwitchValueKey = "KelvoStompdeckExtSwitchValueKey";
// Counted from 0 like the texts themselves, so a loop index needs no offset: kLedValueKeys[3] is
// KelvoStompdeckLed3ValueKey.
inline constexpr const char* kLedValueKeys[4] = {"KelvoStompdeckLed0ValueKey", "KelvoStompdeckLed1ValueKey",
                                                 "KelvoStompdeckLed2ValueKey", "KelvoStompdeckLed3ValueKey"};
inline constexpr const char* kBacklightValueKey = "KelvoStompdeckBacklightValueKey";
inline constexpr const char* kRSSIValueKey = "KelvoStompdeckRSSIValueKey";
inline constexpr const char* kBatteryLevelValueKey = "KelvoStompdeckBatteryLevelValueKey";

} // namespace StompdeckNotifications
