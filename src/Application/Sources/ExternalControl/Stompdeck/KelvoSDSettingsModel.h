#pragma once
// The foot controller's settings: mode, MIDI channel, bank switching, backlight, the
// external inputs' calibration, type, mode and output range, and the switches learned as
// global controls. Kept as one dictionary of thirty numbers under "Stompdeck_Settings" in
// the user defaults. A stored dictionary is read key by key: a missing key or a value
// that is no number takes its default, and every number is limited to its range, so a
// damaged entry cannot reach the board's driver. Setting a value equal to the stored one
// writes nothing; any other change saves and synchronises at once.
//
// The key that answers the board's validation challenge is a setting of its own (hex text
// under "Stompdeck_DeviceKey"), outside the dictionary; it is never logged.

#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBaseModel.h"
#include "Platform/Defaults/UserDefaults.h"

#include <array>
#include <optional>
#include <string>

enum class KelvoSDSetting : int {
    programChangeMode,
    channel,
    allowBankChange,
    sendProgramChangeInControlChangeMode,
    backlightEnabled,
    backlightIntensity,
    lastProgramChangeBankNumber,
    lastControlChangeBankNumber,
    extPedal0MinValue,
    extPedal0MaxValue,
    extPedal1MinValue,
    extPedal1MaxValue,
    extPedal0Type,
    extPedal1Type,
    extPedal0Mode,
    extPedal1Mode,
    extPedal0MinOutputValue,
    extPedal1MinOutputValue,
    extPedal0MaxOutputValue,
    extPedal1MaxOutputValue,
    allowGlobalControls,
    controlSwitchMode,
    controlTuner,
    controlPlay,
    controlRewind,
    controlRecord,
    controlPresetUp,
    controlPresetDown,
    controlBankUp,
    controlBankDown,
    count,
};

class KelvoSDSettingsModel final : public KelvoSDBaseModel {
public:
    static constexpr const char* kSettingsKey = "Stompdeck_Settings";
    static constexpr const char* kDeviceKeyKey = "Stompdeck_DeviceKey";
    static constexpr int kSettingCount = static_cast<int>(KelvoSDSetting::count);
    // Channel 16 means any; it is sent as channel 0.
    static constexpr int kAnyChannel = 16;
    // A global control with no switch learned.
    static constexpr int kNoSwitch = -1;

    struct Row {
        const char* key;
        bool isBool;
        int defaultValue;
        int minimum;
        int maximum;
    };
    static const Row& RowOf(KelvoSDSetting setting);

    // Loads the stored dictionary, or takes every default (nothing is saved until a change).
    explicit KelvoSDSettingsModel(Platform::UserDefaults& defaults);

    int value(KelvoSDSetting setting) const { return values_[Index(setting)]; }
    // Limited to the setting's range; booleans are 0 or 1.
    void setValue(KelvoSDSetting setting, int value);
    bool flag(KelvoSDSetting setting) const { return value(setting) != 0; }
    void setFlag(KelvoSDSetting setting, bool on) { setValue(setting, on ? 1 : 0); }
    void setDefaults();
    void save();

    // None when no key is set or the text is no 20-byte key.
    std::optional<StompdeckProtocol::Code> deviceKey() const;
    void setDeviceKey(const std::string& hexText);

    bool isProgramChangeMode() const { return flag(KelvoSDSetting::programChangeMode); }
    void setProgramChangeMode(bool on) { setFlag(KelvoSDSetting::programChangeMode, on); }
    int channel() const { return value(KelvoSDSetting::channel); }
    void setChannel(int channel) { setValue(KelvoSDSetting::channel, channel); }
    bool allowBankChange() const { return flag(KelvoSDSetting::allowBankChange); }
    void setAllowBankChange(bool on) { setFlag(KelvoSDSetting::allowBankChange, on); }
    bool canSendProgramChangeInControlChangeMode() const
    {
        return flag(KelvoSDSetting::sendProgramChangeInControlChangeMode);
    }
    void setSendProgramChangeInControlChangeMode(bool on)
    {
        setFlag(KelvoSDSetting::sendProgramChangeInControlChangeMode, on);
    }
    bool isBacklightEnabled() const { return flag(KelvoSDSetting::backlightEnabled); }
    void setBacklightEnabled(bool on) { setFlag(KelvoSDSetting::backlightEnabled, on); }
    int backlightIntensity() const { return value(KelvoSDSetting::backlightIntensity); }
    void setBacklightIntensity(int intensity) { setValue(KelvoSDSetting::backlightIntensity, intensity); }
    int lastProgramChangeBankNumber() const { return value(KelvoSDSetting::lastProgramChangeBankNumber); }
    void setLastProgramChangeBankNumber(int bank) { setValue(KelvoSDSetting::lastProgramChangeBankNumber, bank); }
    int lastControlChangeBankNumber() const { return value(KelvoSDSetting::lastControlChangeBankNumber); }
    void setLastControlChangeBankNumber(int bank) { setValue(KelvoSDSetting::lastControlChangeBankNumber, bank); }
    bool allowGlobalControls() const { return flag(KelvoSDSetting::allowGlobalControls); }
    void setAllowGlobalControls(bool on) { setFlag(KelvoSDSetting::allowGlobalControls, on); }

    // The external inputs, 0 or 1.
    int extPedalMinValue(int input) const
    {
        return value(Pedal(input, KelvoSDSetting::extPedal0MinValue, KelvoSDSetting::extPedal1MinValue));
    }
    void setExtPedalMinValue(int input, int raw)
    {
        setValue(Pedal(input, KelvoSDSetting::extPedal0MinValue, KelvoSDSetting::extPedal1MinValue), raw);
    }
    int extPedalMaxValue(int input) const
    {
        return value(Pedal(input, KelvoSDSetting::extPedal0MaxValue, KelvoSDSetting::extPedal1MaxValue));
    }
    void setExtPedalMaxValue(int input, int raw)
    {
        setValue(Pedal(input, KelvoSDSetting::extPedal0MaxValue, KelvoSDSetting::extPedal1MaxValue), raw);
    }
    // True: expression pedal; false: switch.
    bool extPedalType(int input) const
    {
        return flag(Pedal(input, KelvoSDSetting::extPedal0Type, KelvoSDSetting::extPedal1Type));
    }
    void setExtPedalType(int input, bool pedal)
    {
        setFlag(Pedal(input, KelvoSDSetting::extPedal0Type, KelvoSDSetting::extPedal1Type), pedal);
    }
    // For a switch: true momentary, false latch.
    bool extPedalMode(int input) const
    {
        return flag(Pedal(input, KelvoSDSetting::extPedal0Mode, KelvoSDSetting::extPedal1Mode));
    }
    void setExtPedalMode(int input, bool momentary)
    {
        setFlag(Pedal(input, KelvoSDSetting::extPedal0Mode, KelvoSDSetting::extPedal1Mode), momentary);
    }
    // Percent, 0 to 100.
    int extPedalMinOutputValue(int input) const
    {
        return value(Pedal(input, KelvoSDSetting::extPedal0MinOutputValue, KelvoSDSetting::extPedal1MinOutputValue));
    }
    void setExtPedalMinOutputValue(int input, int percent)
    {
        setValue(Pedal(input, KelvoSDSetting::extPedal0MinOutputValue, KelvoSDSetting::extPedal1MinOutputValue),
                 percent);
    }
    int extPedalMaxOutputValue(int input) const
    {
        return value(Pedal(input, KelvoSDSetting::extPedal0MaxOutputValue, KelvoSDSetting::extPedal1MaxOutputValue));
    }
    void setExtPedalMaxOutputValue(int input, int percent)
    {
        setValue(Pedal(input, KelvoSDSetting::extPedal0MaxOutputValue, KelvoSDSetting::extPedal1MaxOutputValue),
                 percent);
    }

private:
    static std::size_t Index(KelvoSDSetting setting) { return static_cast<std::size_t>(setting); }
    static KelvoSDSetting Pedal(int input, KelvoSDSetting first, KelvoSDSetting second)
    {
        return input == 0 ? first : second;
    }
    static int Limited(const Row& row, int value);
    bool setValueForKey(const std::string& key, const Platform::DefaultsValue& value) override;
    std::optional<Platform::DefaultsValue> valueForKey(const std::string& key) const override;

    Platform::UserDefaults& defaults_;
    std::array<int, static_cast<std::size_t>(KelvoSDSetting::count)> values_{};
};
