/*
 * Loads the player's own preset library from Documents and folds an older preset file into a
 * library as a new category. Loading reads the whole text before parsing it; a file that yields no
 * library is moved aside, and the caller still gets a library bound to the usual path. The import
 * changes the library it is given in memory, saves it, and only then deletes the older file.
 */
#include "Application/Sources/Presets/UserPresetsFile.h"

#include "Application/Sources/Presets/PresetPack.h"
#include "Application/Sources/Presets/PresetPackEditions.h"

#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

// The text of a file that exists (empty when it cannot be read whole), or nothing.
std::optional<std::string> readExisting(const fs::path& path)
{
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a missing file, a folder and a
    // failed query all come back as nothing.
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    return ReadPresetFileText(path);
}

} // namespace

bool setAsideUnreadableFile(const fs::path& path)
{
    std::error_code error;
    fs::path target = path.string() + ".unreadable";
    // A free name is looked for because a rename can replace an existing target, which would lose
    // a file set aside earlier. With "x.xml.unreadable" taken, the next try is
    // "x.xml.unreadable-2".
    for (int n = 2; fs::exists(target, error); ++n)
        target = path.string() + ".unreadable-" + std::to_string(n);
    fs::rename(path, target, error);
    return !error;
}

std::shared_ptr<PresetsData> loadUserPresets(const Platform::Folders& folders, std::string_view edition)
{
    auto library = std::make_shared<PresetsData>();
    const fs::path path = folders.Documents() / userPresetsFileName(edition);
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        const auto text = readExisting(path);
        if (!text || text->empty() || !library->loadXml(*text))
            setAsideUnreadableFile(path);
    }
    // Set whether or not a file was loaded, so a first run also gets a library that knows where to
    // save.
    library->setSavePath(path);
    return library;
}

fs::path legacyPresetsFile(const Platform::Folders& folders)
{
    std::error_code error;
    for (const char* name : {"presets.xml", "Presets.xml"})
        if (fs::is_regular_file(folders.Documents() / name, error))
            return folders.Documents() / name;
    return {};
}

std::string importedCategoryName(const PresetsData& library)
{
    static const std::regex pattern("Imported\\-?\\d*?");
    static const std::regex digits("\\d+");
    long highest = -1;
    for (const auto& category : library.categories()) {
        const std::string& name = category->name();
        if (!std::regex_search(name, pattern))
            continue;
        std::smatch number;
        // The first run of digits anywhere in the name counts, and no digits count as 0:
        // "Imported" gives 0 and "Imported-4" gives 4, so the next name is "Imported-5". Cutting
        // to nine digits keeps std::stol within a 32-bit long.
        const long value = std::regex_search(name, number, digits) ? std::stol(number.str().substr(0, 9)) : 0;
        highest = std::max(highest, value);
    }
    return highest < 0 ? "Imported" : "Imported-" + std::to_string(highest + 1);
}

LegacyImport importLegacyPresets(const fs::path& legacyFile, PresetsData& user, const PresetsData& factory)
{
    const auto text = readExisting(legacyFile);
    PresetsData legacy;
    if (!text || text->empty() || !legacy.loadXml(*text))
        return LegacyImport::Unreadable;

    auto imported = std::make_shared<PresetsCategoryData>();
    for (size_t c = 0; c < legacy.categories().size(); ++c) {
        const auto& presets = legacy.categories()[c]->presets();
        for (size_t i = 0; i < presets.size(); ++i) {
            // A preset without a factory twin at its place is the player's own, even when
            // the whole factory category (or file) is missing.
            const bool hasTwin = c < factory.categories().size() && i < factory.categories()[c]->presets().size();
            if (!hasTwin || !factory.categories()[c]->presets()[i]->isEqualToPreset(*presets[i]))
                imported->presets().push_back(presets[i]);
        }
    }
    std::error_code error;
    if (imported->presets().empty()) {
        fs::remove(legacyFile, error);
        return LegacyImport::NothingNew;
    }
    imported->setName(importedCategoryName(user));
    user.categories().push_back(imported);
    if (!user.saveFile()) {
        // Taken back out, so the next run imports the file once more instead of twice.
        user.categories().pop_back();
        return LegacyImport::SaveFailed;
    }
    fs::remove(legacyFile, error);
    return LegacyImport::Imported;
}
