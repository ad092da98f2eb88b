/*
 * Loads, saves and searches a tree of categories and presets. In loadXml the text first passes
 * through the adapter, then loadPresets finds the root and hands each category item to
 * PresetsCategoryData; saving walks the same tree the other way. Loading appends and never clears,
 * so an owner that wants only the new content must start with an empty library.
 */
#include "Application/Sources/Presets/PresetsData.h"

#include "Application/Sources/PresetAdapt/PresetAdaptBase.h"
#include "MTK/Nxux/CXXmlStrings.h"
#include "MTK/Nxux/NXStringHelpers.h"
#include "Platform/Folders/AtomicFile.h"

#include <fstream>
#include <sstream>

namespace {

// Has to stay the same as the tag spelled out in saveXml, or saved libraries would no longer be
// found on loading.
constexpr const char* kRoot = "vornpresets";

} // namespace

bool PresetsData::loadXml(std::string_view text, bool phoneSized)
{
    return loadPresets(PresetAdaptBase::adaptedPresetFromString(text, phoneSized), kRoot);
}

bool PresetsData::loadPresets(std::string_view text, const char* header)
{
    const CXText::XmlChunk rootName{std::string_view(header)};
    CXText::XmlChunk root;
    if (!CXText::XmlChunk(text).get_name_index(&rootName, &root, nullptr))
        return false;
    CXText::XmlChunkEnumerator walker;
    walker.copy(root.chunkOf("categories"));
    walker.start("item");
    CXText::XmlChunk content;
    while (walker.next(&content, nullptr)) {
        auto category = std::make_shared<PresetsCategoryData>();
        category->loadXml(content.view());
        categories_.push_back(std::move(category));
    }
    return true;
}

std::string PresetsData::saveXml() const
{
    std::string out = "<vornpresets><version>0</version>";
    CXXml::AddXmlChunkEnumerating(
        out, "categories", categories_, "item",
        [](std::string& into, const auto& category, size_t, bool&) { into += category->saveXml(); });
    out += "</vornpresets>";
    return out;
}

bool PresetsData::saveFile() const
{
    if (!savePath_.is_absolute())
        return false;
    return Platform::WriteFileAtomically(savePath_, saveXml());
}

bool PresetsData::loadFile()
{
    std::ifstream in(savePath_, std::ios::binary);
    if (!in)
        return false;
    // An empty file sets the fail bit on text, not on in, so it passes the check below and counts
    // as read.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    // The result of loadXml is dropped: true from here means the file was read, not that it held a
    // library.
    if (!text.str().empty())
        loadXml(text.str());
    return true;
}

bool PresetsData::nameExists(std::string_view name) const
{
    for (const auto& category : categories_)
        if (category->name() == name)
            return true;
    return false;
}

std::string PresetsData::newFreeName() const
{
    std::vector<std::string> names;
    for (const auto& category : categories_)
        names.push_back(category->name());
    return NXString::nextSequentialName(names, "Category ");
}

void PresetsData::setLocked(bool locked)
{
    locked_ = locked;
    for (const auto& category : categories_) {
        category->setLocked(locked);
        for (const auto& preset : category->presets())
            preset->setLocked(locked);
    }
}

void PresetsData::forceAllUndeletable()
{
    // setLocked overwrites the library's own flag too, so it is kept here and put back.
    const bool own = locked_;
    setLocked(true);
    locked_ = own;
}

std::string PresetsData::getDataForPresetNamed(std::string_view name) const
{
    for (const auto& category : categories_)
        for (const auto& preset : category->presets())
            if (preset->name() == name)
                return preset->data();
    return {};
}
