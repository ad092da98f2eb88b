#pragma once
// What the foot controller's models share: a modified flag, and storage as a dictionary
// file (JSON, one entry per property, replaced atomically). Each model names its
// properties by key.

#include "Platform/Defaults/DefaultsValue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class KelvoSDBaseModel {
public:
    virtual ~KelvoSDBaseModel() = default;

    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Assigns each entry of the dictionary file to the property of the same name; entries
    // no property has, or of the wrong kind, are left out. False when there is no file or
    // it cannot be read; a damaged file is set aside (never written over) and reads empty.
    bool initFromFile(const std::filesystem::path& path);
    // Only when modified: writes the listed properties (keys no property has are left out)
    // and clears the flag. False when the write failed; the old file is then untouched and
    // the model stays modified.
    bool saveToFile(const std::filesystem::path& path, const std::vector<std::string>& keys);

protected:
    // False when no property has the key or the value is of the wrong kind.
    virtual bool setValueForKey(const std::string& key, const Platform::DefaultsValue& value) = 0;
    virtual std::optional<Platform::DefaultsValue> valueForKey(const std::string& key) const = 0;

private:
    bool modified_ = false;
};
