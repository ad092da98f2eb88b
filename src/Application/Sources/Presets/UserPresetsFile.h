#pragma once
// The user's own library in Documents, and the one-time import of the presets that earlier
// releases kept in a 36-slot file. Nothing the player stored is lost on the way: a library
// file that cannot be read is set aside under a new name before a new one is ever written,
// and the slot file goes only once its presets are safe.

#include "Application/Sources/Presets/PresetsData.h"
#include "Platform/Folders/Folders.h"

#include <filesystem>
#include <memory>
#include <string_view>

// The library from Documents/"<pack name> presets.xml", saving to that path. A file that
// exists but reads empty, cannot be read or holds no library is renamed
// "<name>.unreadable" (or a free variant of it) first, and the library starts empty.
std::shared_ptr<PresetsData> loadUserPresets(const Platform::Folders& folders, std::string_view edition);

// Where a stored file that cannot be read is moved: "<name>.unreadable", else the first of
// "<name>.unreadable-2", "-3", ... that does not exist. False when the move failed.
bool setAsideUnreadableFile(const std::filesystem::path& path);

// "presets.xml" in Documents, else "Presets.xml"; empty when neither exists.
std::filesystem::path legacyPresetsFile(const Platform::Folders& folders);

enum class LegacyImport {
    Unreadable, // the file could not be read or held no presets' file: it stays
    NothingNew, // every preset equals its factory twin: the file is deleted
    Imported,   // a new category was appended and saved: the file is deleted
    SaveFailed, // the library could not be saved: the file stays, the library is as before
};

// Compares each legacy preset with the factory preset at the same place and appends those
// that differ (or have no twin) to `user` as a new category "Imported", "Imported-1", ...
LegacyImport importLegacyPresets(const std::filesystem::path& legacyFile, PresetsData& user,
                                 const PresetsData& factory);

// "Imported" when no category name holds that word, else "Imported-%d" past the highest
// number found in those that do.
std::string importedCategoryName(const PresetsData& library);
