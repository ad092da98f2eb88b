/*
 * Moves a model's properties between memory and a JSON dictionary file, leaving the mapping from
 * key to field to the derived class's setValueForKey and valueForKey.
 */
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDBaseModel.h"

#include "Platform/Defaults/DefaultsStorage.h"

bool KelvoSDBaseModel::initFromFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    Platform::JsonFileDefaultsStorage file(path);
    const Platform::DefaultsDictionary entries = file.Load();
    if (file.RefusesToSave())
        return false;
    for (const auto& [key, value] : entries)
        setValueForKey(key, value);
    return true;
}

bool KelvoSDBaseModel::saveToFile(const std::filesystem::path& path, const std::vector<std::string>& keys)
{
    // An unmodified model counts as saved, so no file is created for it even when none exists yet.
    if (!modified_)
        return true;
    Platform::DefaultsDictionary entries;
    for (const auto& key : keys)
        if (auto value = valueForKey(key))
            entries[key] = std::move(*value);
    if (!Platform::JsonFileDefaultsStorage(path).Save(entries))
        return false;
    modified_ = false;
    return true;
}
