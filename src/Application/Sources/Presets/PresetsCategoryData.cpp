/*
 * Reads and writes one category as tagged text, leaving each preset's own part to
 * PresetsPresetData, and answers questions about the names in use.
 */
#include "Application/Sources/Presets/PresetsCategoryData.h"

#include "MTK/Nxux/CXXmlStrings.h"
#include "MTK/Nxux/NXStringHelpers.h"

void PresetsCategoryData::loadXml(std::string_view item)
{
    name_ = CXXml::NameByXmlChunk(item, "name");
    locked_ = CXXml::IntegerByXmlChunk(item, "locked") != 0;
    const CXText::XmlChunk presets = CXText::XmlChunk(item).chunkOf("presets");
    CXText::XmlChunkEnumerator walker;
    walker.copy(presets);
    walker.start("item");
    CXText::XmlChunk content;
    // Presets are added after those already held, while name and lock are replaced, so loading
    // twice into one object doubles its presets.
    while (walker.next(&content, nullptr)) {
        auto preset = std::make_shared<PresetsPresetData>();
        preset->loadXml(content.view());
        presets_.push_back(std::move(preset));
    }
}

std::string PresetsCategoryData::saveXml() const
{
    std::string out;
    CXXml::AddXmlChunkName(out, "name", name_);
    CXXml::AddXmlChunkInteger(out, "locked", locked_ ? 1 : 0);
    CXXml::AddXmlChunkEnumerating(
        out, "presets", presets_, "item",
        [](std::string& into, const auto& preset, size_t, bool&) { into += preset->saveXml(); });
    return out;
}

bool PresetsCategoryData::nameExists(std::string_view name) const
{
    // Compares exactly: "Lead" and "lead" are different names.
    for (const auto& preset : presets_)
        if (preset->name() == name)
            return true;
    return false;
}

std::string PresetsCategoryData::newFreeName() const
{
    std::vector<std::string> names;
    for (const auto& preset : presets_)
        names.push_back(preset->name());
    // Gaps are not filled: with "Preset 1" and "Preset 4" held, the next name is "Preset 5".
    return NXString::nextSequentialName(names, "Preset ");
}
