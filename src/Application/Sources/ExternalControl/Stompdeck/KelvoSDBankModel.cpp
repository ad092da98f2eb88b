/*
 * Holds a bank's name, switch values and pedal values and makes them reachable by string key, so
 * that saving needs no knowledge of the fields. Integer keys are resolved in intField(), while the
 * name is handled apart because it is text. Setting by key marks the model modified only when a
 * value really differs. The two derived banks use different switch key prefixes, and the
 * control-change one adds a program-change value.
 */
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBankModel.h"

#include <cmath>

namespace {

constexpr const char* kBankNumberKey = "bankNumber";
constexpr const char* kBankNameKey = "bankName";
constexpr const char* kExtPedalKeys[2] = {"controlChangeValueExtPedal1", "controlChangeValueExtPedal2"};
constexpr const char* kProgramChangeValueKey = "programChangeValue";
constexpr int kExtPedalDefaults[2] = {5, 6};

std::optional<int> AsInteger(const Platform::DefaultsValue& value)
{
    if (const auto* i = std::get_if<int>(&value.value))
        return *i;
    // A NaN or infinity has no integer form and falls through to nullopt; 7.9 is cut to 7.
    if (const auto* f = std::get_if<float>(&value.value); f && std::isfinite(*f))
        return static_cast<int>(*f);
    if (const auto* b = std::get_if<bool>(&value.value))
        return *b ? 1 : 0;
    return std::nullopt;
}

} // namespace

KelvoSDBankModel::KelvoSDBankModel(int number, std::string switchKeyPrefix)
    : switchKeyPrefix_(std::move(switchKeyPrefix)), bankNumber_(number)
{
    // Within this constructor a derived setDefaults() cannot run, because the derived part does
    // not exist yet.
    KelvoSDBankModel::setDefaults();
    setModified(false);
}

// Writes the fields directly, so a reset does not by itself mark the model modified.
void KelvoSDBankModel::setDefaults()
{
    bankName_ = kBaseBankNameDefault;
    // Switches get consecutive numbers from the bank's own start: bank 0 has 0, 1, 2 and on, and
    // bank 1 starts at kNumBanksPerPage.
    for (std::size_t i = 0; i < switches_.size(); ++i)
        switches_[i] = bankNumber_ * kNumBanksPerPage + static_cast<int>(i);
    extPedal_ = {kExtPedalDefaults[0], kExtPedalDefaults[1]};
}

void KelvoSDBankModel::store(int& field, int value)
{
    // An equal value leaves the modified flag as it was, so setting a bank to what it already
    // holds is no change.
    if (field == value)
        return;
    field = value;
    setModified(true);
}

void KelvoSDBankModel::setBankName(std::string name)
{
    if (bankName_ == name)
        return;
    bankName_ = std::move(name);
    setModified(true);
}

std::vector<std::string> KelvoSDBankModel::keys() const
{
    std::vector<std::string> all{kBankNumberKey, kBankNameKey};
    // The letters and their order match kLetters in intField(); a letter found only here would
    // name a key with no field behind it.
    for (const char* letter : {"A", "B", "C", "D"})
        all.push_back(switchKeyPrefix_ + letter);
    all.insert(all.end(), std::begin(kExtPedalKeys), std::end(kExtPedalKeys));
    return all;
}

bool KelvoSDBankModel::saveToFile(const std::filesystem::path& path)
{
    return KelvoSDBaseModel::saveToFile(path, keys());
}

// Gives null for an unknown key and also for the bank name, which callers must deal with before
// they come here.
const int* KelvoSDBankModel::intField(const std::string& key) const
{
    if (key == kBankNumberKey)
        return &bankNumber_;
    for (std::size_t i = 0; i < extPedal_.size(); ++i)
        if (key == kExtPedalKeys[i])
            return &extPedal_[i];
    static constexpr const char* kLetters[4] = {"A", "B", "C", "D"};
    for (std::size_t i = 0; i < switches_.size(); ++i)
        if (key == switchKeyPrefix_ + kLetters[i])
            return &switches_[i];
    return nullptr;
}

bool KelvoSDBankModel::setValueForKey(const std::string& key, const Platform::DefaultsValue& value)
{
    if (key == kBankNameKey) {
        const auto* text = std::get_if<std::string>(&value.value);
        if (text)
            setBankName(*text);
        // Tells whether the value was text, not whether the name changed; setting the same name
        // again still returns true.
        return text != nullptr;
    }
    int* field = intField(key);
    const auto number = AsInteger(value);
    // An unknown key and a value that is no number both fail before any field is touched.
    if (!field || !number)
        return false;
    store(*field, *number);
    return true;
}

std::optional<Platform::DefaultsValue> KelvoSDBankModel::valueForKey(const std::string& key) const
{
    if (key == kBankNameKey)
        return Platform::DefaultsValue(bankName_);
    if (const int* field = intField(key))
        return Platform::DefaultsValue(*field);
    return std::nullopt;
}

KelvoSDProgramChangeBankModel::KelvoSDProgramChangeBankModel(int number)
    : KelvoSDBankModel(number, "programChangeValueSwitch")
{
}

KelvoSDControlChangeBankModel::KelvoSDControlChangeBankModel(int number)
    : KelvoSDBankModel(number, "controlChangeValueSwitch")
{
    // The base constructor has set only the base fields, so this one is filled here: bank 3 starts
    // with program change 3. Direct assignment keeps the new bank unmodified.
    programChangeValue_ = number;
}

void KelvoSDControlChangeBankModel::setDefaults()
{
    KelvoSDBankModel::setDefaults();
    programChangeValue_ = bankNumber();
}

std::vector<std::string> KelvoSDControlChangeBankModel::keys() const
{
    // The base keys come first and the extra one last, so the shared part of the list is the same
    // for both kinds of bank.
    auto all = KelvoSDBankModel::keys();
    all.push_back(kProgramChangeValueKey);
    return all;
}

bool KelvoSDControlChangeBankModel::setValueForKey(const std::string& key, const Platform::DefaultsValue& value)
{
    // Only the extra key is handled here, since the base's intField() does not know it; the rest,
    // the name included, goes to the base.
    if (key != kProgramChangeValueKey)
        return KelvoSDBankModel::setValueForKey(key, value);
    const auto number = AsInteger(value);
    if (number)
        setProgramChangeValue(*number);
    return number.has_value();
}

std::optional<Platform::DefaultsValue> KelvoSDControlChangeBankModel::valueForKey(const std::string& key) const
{
    if (key == kProgramChangeValueKey)
        return Platform::DefaultsValue(programChangeValue_);
    return KelvoSDBankModel::valueForKey(key);
}
