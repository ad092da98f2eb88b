/*
 * Keeps all settings in one map in memory, filled from the storage at construction and written
 * back whole by Synchronize. The typed getters go through ObjectForKey, which copies the value
 * under the mutex, and convert that copy after the lock is released. The typed setters wrap their
 * value and go through SetObject. The mutex is not recursive, so a method that holds it must not
 * call another that locks.
 */
#include "Platform/Defaults/UserDefaults.h"

#include <charconv>
#include <cmath>
#include <climits>

namespace Platform {

namespace {

// The number a value stands for, when it stands for one.
std::optional<double> AsNumber(const DefaultsValue& value)
{
    if (const bool* b = std::get_if<bool>(&value.value))
        return *b ? 1.0 : 0.0;
    if (const int* i = std::get_if<int>(&value.value))
        return *i;
    if (const float* f = std::get_if<float>(&value.value))
        return *f;
    if (const std::string* s = std::get_if<std::string>(&value.value)) {
        const char* begin = s->data();
        const char* end = begin + s->size();
        // from_chars accepts neither leading blanks nor a plus sign, so both are skipped here.
        while (begin < end && (*begin == ' ' || *begin == '\t'))
            ++begin;
        if (begin < end && *begin == '+')
            ++begin;
        double number = 0.0;
        const auto [ptr, error] = std::from_chars(begin, end, number);
        // Only the start of the text has to be a number: " +12 dB" gives 12. "abc" gives none, and
        // so does "1e999", which is out of a double's range.
        if (error == std::errc() && ptr != begin)
            return number;
    }
    return std::nullopt;
}

} // namespace

// storage_ is declared before values_, so it is already set when Load runs; the order of the
// members matters. The storage must not be null.
UserDefaults::UserDefaults(std::unique_ptr<DefaultsStorage> storage)
    : storage_(std::move(storage)), values_(storage_->Load())
{
}

std::unique_ptr<UserDefaults> UserDefaults::OpenStandard(const Folders& folders)
{
    return std::make_unique<UserDefaults>(
        std::make_unique<JsonFileDefaultsStorage>(folders.Config() / "defaults.json"));
}

std::unique_ptr<UserDefaults> UserDefaults::InMemory()
{
    return std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
}

std::optional<DefaultsValue> UserDefaults::ObjectForKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const auto it = values_.find(std::string(key));
    if (it == values_.end())
        return std::nullopt;
    // Returned as a copy, so it stays valid when another thread changes or removes the key.
    return it->second;
}

bool UserDefaults::BoolForKey(std::string_view key) const
{
    const auto value = ObjectForKey(key);
    const auto number = value ? AsNumber(*value) : std::nullopt;
    // Any number but zero is true: the text "0.5" reads as true, "0" and "yes" as false.
    return number && *number != 0.0;
}

int UserDefaults::IntegerForKey(std::string_view key) const
{
    const auto value = ObjectForKey(key);
    const auto number = value ? AsNumber(*value) : std::nullopt;
    // NaN and infinity, which a text can spell, give 0. NaN has to be caught here because it would
    // pass both range checks below and reach the cast.
    if (!number || !std::isfinite(*number))
        return 0;
    // Out-of-range numbers are clamped, as casting them would be undefined: "3000000000" reads as
    // INT_MAX. Within the range the fraction is cut off, so 2.9 gives 2 and -2.9 gives -2.
    if (*number >= INT_MAX)
        return INT_MAX;
    if (*number <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(*number);
}

float UserDefaults::FloatForKey(std::string_view key) const
{
    const auto value = ObjectForKey(key);
    const auto number = value ? AsNumber(*value) : std::nullopt;
    return number ? static_cast<float>(*number) : 0.0f;
}

std::optional<std::string> UserDefaults::StringForKey(std::string_view key) const
{
    const auto value = ObjectForKey(key);
    if (!value)
        return std::nullopt;
    // Nothing is converted to text: a stored integer 5 gives none here, just like an absent key.
    if (const std::string* s = std::get_if<std::string>(&value->value))
        return *s;
    return std::nullopt;
}

std::optional<DefaultsDictionary> UserDefaults::DictionaryForKey(std::string_view key) const
{
    const auto value = ObjectForKey(key);
    if (!value)
        return std::nullopt;
    if (const DefaultsDictionary* d = std::get_if<DefaultsDictionary>(&value->value))
        return *d;
    return std::nullopt;
}

void UserDefaults::SetObject(std::string_view key, DefaultsValue value)
{
    std::lock_guard lock(mutex_);
    // Replaces whatever the key held, even a value of another kind. Only memory changes until
    // Synchronize runs.
    values_[std::string(key)] = std::move(value);
}

void UserDefaults::SetBool(std::string_view key, bool value) { SetObject(key, DefaultsValue(value)); }
void UserDefaults::SetInteger(std::string_view key, int value) { SetObject(key, DefaultsValue(value)); }
void UserDefaults::SetFloat(std::string_view key, float value) { SetObject(key, DefaultsValue(value)); }
void UserDefaults::SetString(std::string_view key, std::string value)
{
    SetObject(key, DefaultsValue(std::move(value)));
}
void UserDefaults::SetDictionary(std::string_view key, DefaultsDictionary value)
{
    SetObject(key, DefaultsValue(std::move(value)));
}

void UserDefaults::RemoveObjectForKey(std::string_view key)
{
    std::lock_guard lock(mutex_);
    values_.erase(std::string(key));
}

bool UserDefaults::KeyExists(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return values_.count(std::string(key)) != 0;
}

bool UserDefaults::HoldsNumber(std::string_view key) const
{
    const auto value = ObjectForKey(key);
    // Tells a stored 0 or false from an absent or unreadable setting, which the number getters
    // cannot.
    return value && AsNumber(*value);
}

bool UserDefaults::Synchronize()
{
    // Held through the whole save, so the values cannot change while being written; other threads'
    // reads and writes wait for it.
    std::lock_guard lock(mutex_);
    return storage_->Save(values_);
}

} // namespace Platform
