#pragma once
// One category of a library: a name, a lock flag and its presets in list order. The model
// does not keep names unique; the lists refuse duplicates before they add or rename.

#include "Application/Sources/Presets/PresetsPresetData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PresetsCategoryData {
public:
    using Presets = std::vector<std::shared_ptr<PresetsPresetData>>;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    Presets& presets() { return presets_; }
    const Presets& presets() const { return presets_; }

    // From the content of one category "item": its name, lock and every preset "item" of
    // its "presets", appended in order.
    void loadXml(std::string_view item);
    std::string saveXml() const;

    bool nameExists(std::string_view name) const;
    // "Preset " and one more than the highest number after it among the presets' names.
    std::string newFreeName() const;

private:
    std::string name_;
    bool locked_ = false;
    Presets presets_;
};
