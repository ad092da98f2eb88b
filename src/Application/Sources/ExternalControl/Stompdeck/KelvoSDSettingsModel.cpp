/*
 * Keeps the settings as an array of ints driven by one table that gives each its key, kind,
 * default and range. Stored values are turned into numbers and limited by their row on loading,
 * and a changed value rewrites the whole dictionary in the user defaults. The enum value indexes
 * both the table and the array, so a new setting must take the same place in the enum and in the
 * table. The device key bypasses the table and is parsed each time it is read.
 */
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDSettingsModel.h"

#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBankModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Row = KelvoSDSettingsModel::Row;

constexpr int kNone = KelvoSDSettingsModel::kNoSwitch;
// Global controls can be learned on the four switches and on the two external inputs (4, 5).
constexpr int kLastLearnableSwitch = 5;
constexpr int kLastBank = kMaxNumBanks - 1;

// In the order of KelvoSDSetting.
constexpr std::array<Row, KelvoSDSettingsModel::kSettingCount> kRows{{
    {"programChangeMode", true, 1, 0, 1},
    {"channel", false, KelvoSDSettingsModel::kAnyChannel, 0, KelvoSDSettingsModel::kAnyChannel},
    {"allowBankChange", true, 1, 0, 1},
    {"sendProgramChangeInControlChangeMode", true, 0, 0, 1},
    {"backlightEnabled", true, 1, 0, 1},
    {"backlightIntensity", false, 5, 0, 255},
    {"lastProgramChangeBankNumber", false, 0, 0, kLastBank},
    {"lastControlChangeBankNumber", false, 0, 0, kLastBank},
    {"extPedal0MinValue", false, 0, 0, 255},
    {"extPedal0MaxValue", false, 255, 0, 255},
    {"extPedal1MinValue", false, 0, 0, 255},
    {"extPedal1MaxValue", false, 255, 0, 255},
    {"extPedal0Type", true, 1, 0, 1},
    {"extPedal1Type", true, 1, 0, 1},
    {"extPedal0Mode", true, 0, 0, 1},
    {"extPedal1Mode", true, 0, 0, 1},
    {"extPedal0MinOutputValue", false, 0, 0, 100},
    {"extPedal1MinOutputValue", false, 0, 0, 100},
    {"extPedal0MaxOutputValue", false, 100, 0, 100},
    {"extPedal1MaxOutputValue", false, 100, 0, 100},
    {"allowGlobalControls", true, 0, 0, 1},
    {"controlSwitchMode", false, kNone, kNone, kLastLearnableSwitch},
    {"controlTuner", false, kNone, kNone, kLastLearnableSwitch},
    {"controlPlay", false, kNone, kNone, kLastLearnableSwitch},
    {"controlRewind", false, kNone, kNone, kLastLearnableSwitch},
    {"controlRecord", false, kNone, kNone, kLastLearnableSwitch},
    {"controlPresetUp", false, kNone, kNone, kLastLearnableSwitch},
    {"controlPresetDown", false, kNone, kNone, kLastLearnableSwitch},
    {"controlBankUp", false, kNone, kNone, kLastLearnableSwitch},
    {"controlBankDown", false, kNone, kNone, kLastLearnableSwitch},
}};

// Numbers of any kind; anything else is no number.
std::optional<int> AsNumber(const Platform::DefaultsValue& value)
{
    if (const auto* b = std::get_if<bool>(&value.value))
        return *b ? 1 : 0;
    if (const auto* i = std::get_if<int>(&value.value))
        return *i;
    // NaN and infinities are refused here, since clamp would let NaN through and its cast to int
    // is undefined.
    if (const auto* f = std::get_if<float>(&value.value); f && std::isfinite(*f)) {
        // Half the int range keeps the cast defined: as a float the full maximum rounds up to
        // 2^31, which an int cannot hold. A stored 1e12 becomes 2^30 here and is then limited by
        // its row.
        const float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
        return static_cast<int>(std::clamp(*f, -limit, limit));
    }
    return std::nullopt;
}

} // namespace

const KelvoSDSettingsModel::Row& KelvoSDSettingsModel::RowOf(KelvoSDSetting setting) { return kRows[Index(setting)]; }

int KelvoSDSettingsModel::Limited(const Row& row, int value)
{
    // For a boolean row a stored 7 becomes 1; for a number row such as backlightIntensity, 300
    // becomes 255.
    if (row.isBool)
        return value != 0 ? 1 : 0;
    return std::clamp(value, row.minimum, row.maximum);
}

KelvoSDSettingsModel::KelvoSDSettingsModel(Platform::UserDefaults& defaults) : defaults_(defaults)
{
    // Defaults go in first, so a key that the stored dictionary lacks, or whose value is refused,
    // keeps its default.
    setDefaults();
    if (const auto stored = defaults_.DictionaryForKey(kSettingsKey))
        for (const auto& [key, value] : *stored)
            setValueForKey(key, value);
    setModified(false);
}

void KelvoSDSettingsModel::setDefaults()
{
    // Changes memory only; the stored dictionary keeps its old values until save() runs.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        values_[i] = kRows[i].defaultValue;
}

bool KelvoSDSettingsModel::setValueForKey(const std::string& key, const Platform::DefaultsValue& value)
{
    const auto row = std::find_if(kRows.begin(), kRows.end(), [&](const Row& r) { return key == r.key; });
    const auto number = AsNumber(value);
    if (row == kRows.end() || !number)
        return false;
    // The row's position in the table is also the position of its value.
    values_[static_cast<std::size_t>(row - kRows.begin())] = Limited(*row, *number);
    return true;
}

std::optional<Platform::DefaultsValue> KelvoSDSettingsModel::valueForKey(const std::string& key) const
{
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (key == kRows[i].key) {
            // Made in place: moving a made value in trips a false warning of one compiler.
            if (kRows[i].isBool)
                return std::optional<Platform::DefaultsValue>(std::in_place, values_[i] != 0);
            return std::optional<Platform::DefaultsValue>(std::in_place, values_[i]);
        }
    return std::nullopt;
}

void KelvoSDSettingsModel::setValue(KelvoSDSetting setting, int value)
{
    const int limited = Limited(RowOf(setting), value);
    // Compared after limiting, so asking for intensity 300 when 255 is already held writes
    // nothing.
    if (values_[Index(setting)] == limited)
        return;
    values_[Index(setting)] = limited;
    save();
}

void KelvoSDSettingsModel::save()
{
    Platform::DefaultsDictionary dictionary;
    // Each key comes from the table that valueForKey searches, so the optional dereferenced here
    // is never empty.
    for (const Row& row : kRows)
        dictionary[row.key] = *valueForKey(row.key);
    defaults_.SetDictionary(kSettingsKey, std::move(dictionary));
    defaults_.Synchronize();
}

std::optional<StompdeckProtocol::Code> KelvoSDSettingsModel::deviceKey() const
{
    const auto text = defaults_.StringForKey(kDeviceKeyKey);
    return text ? StompdeckProtocol::ParseDeviceKey(*text) : std::nullopt;
}

void KelvoSDSettingsModel::setDeviceKey(const std::string& hexText)
{
    // The text is stored as given; it is checked only when deviceKey() parses it.
    defaults_.SetString(kDeviceKeyKey, hexText);
    defaults_.Synchronize();
}
