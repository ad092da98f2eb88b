#pragma once
// A preset library: the document behind a list of presets, the user's own or a factory
// pack's. A tree of categories holding presets, read from and written to one file of
// tagged text (root "vornpresets"); names are escaped on writing and decoded on reading,
// the presets' texts are carried unchanged. Main thread only.

#include "Application/Sources/Presets/PresetsCategoryData.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PresetsData {
public:
    using Categories = std::vector<std::shared_ptr<PresetsCategoryData>>;

    Categories& categories() { return categories_; }
    const Categories& categories() const { return categories_; }
    // A new library's path is the bare file name, which names no folder: saveFile writes
    // only once an owner has set a full path.
    const std::filesystem::path& savePath() const { return savePath_; }
    void setSavePath(std::filesystem::path path) { savePath_ = std::move(path); }

    // Brings an older text to the current shape (a legacy slot file becomes one unnamed
    // category), then appends the categories found. phoneSized: see PresetAdaptBase. False
    // when the text holds no library at all (no root element), which adds nothing.
    bool loadXml(std::string_view text, bool phoneSized = false);
    // Appends one category per "item" of "categories" under the root element named; false
    // when there is no such root.
    bool loadPresets(std::string_view text, const char* header);
    std::string saveXml() const;
    // Writes saveXml to the save path atomically: a failed write leaves the old file. False
    // when nothing was written (no full path, or the write failed).
    bool saveFile() const;
    // Reads the save path; a missing, unreadable or empty file adds nothing. False when the
    // file could not be read.
    bool loadFile();

    bool nameExists(std::string_view name) const;
    // "Category " and one more than the highest number after it among the categories' names.
    std::string newFreeName() const;

    // Also locks or unlocks every category and preset held now (not those added later).
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }
    // Locks every category and preset, and leaves the library's own flag.
    void forceAllUndeletable();

    // The text of the first preset with exactly this name, categories in order; empty when
    // there is none.
    std::string getDataForPresetNamed(std::string_view name) const;

private:
    Categories categories_;
    std::filesystem::path savePath_ = "presets.xml";
    bool locked_ = false;
};
