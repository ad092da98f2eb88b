#pragma once
// The typed settings store the application reads at start-up and writes as settings
// change. Values are kept in memory; `Synchronize` writes them to the storage. Reading an
// absent key gives the type's default (false, 0, 0.0f) or none for strings, dictionaries
// and plain objects. Numbers convert between bool, int and float as a reader asks; a
// string holding a number reads as that number (locale-free); anything else reads as the
// default. Safe to use from several threads, though the application uses it on the main
// thread.

#include "Platform/Defaults/DefaultsStorage.h"
#include "Platform/Defaults/DefaultsValue.h"
#include "Platform/Folders/Folders.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class UserDefaults {
public:
    explicit UserDefaults(std::unique_ptr<DefaultsStorage> storage);
    // The application's store: "defaults.json" in the config folder.
    static std::unique_ptr<UserDefaults> OpenStandard(const Folders& folders);
    // A store that lives in memory only.
    static std::unique_ptr<UserDefaults> InMemory();

    bool BoolForKey(std::string_view key) const;
    int IntegerForKey(std::string_view key) const;
    float FloatForKey(std::string_view key) const;
    std::optional<std::string> StringForKey(std::string_view key) const;
    std::optional<DefaultsDictionary> DictionaryForKey(std::string_view key) const;
    std::optional<DefaultsValue> ObjectForKey(std::string_view key) const;

    void SetBool(std::string_view key, bool value);
    void SetInteger(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void SetDictionary(std::string_view key, DefaultsDictionary value);
    void SetObject(std::string_view key, DefaultsValue value);
    void RemoveObjectForKey(std::string_view key);

    // Whether some key equals the text.
    bool KeyExists(std::string_view key) const;
    // Whether the key holds something that reads as a number (a bool, an integer, a float
    // or a text holding a number): a setting of the wrong kind falls to its default.
    bool HoldsNumber(std::string_view key) const;
    // Writes every value to the storage; false when that failed (the stored copy is then
    // what it was before).
    bool Synchronize();
    // True when the storage will not save in this run (it said why when it was read).
    bool RefusesToSave() const { return storage_->RefusesToSave(); }

private:
    std::unique_ptr<DefaultsStorage> storage_;
    mutable std::mutex mutex_;
    DefaultsDictionary values_;
};

} // namespace Platform
