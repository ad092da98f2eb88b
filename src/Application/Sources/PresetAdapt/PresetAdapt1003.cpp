/*
 * Upgrades a slot file from version 1003 to 1004 by editing its text. The presets are listed from
 * the unchanged data_ and looked up in a growing copy, which replaces data_ only once the edits
 * are done. A text of another version is returned as it came.
 */
#include "Application/Sources/PresetAdapt/PresetAdapt1003.h"

#include "Application/Sources/PresetAdapt/PresetTextEdits.h"
#include "MTK/Nxux/CXXmlStrings.h"

#include <cctype>

namespace {

// Length of a leading "<id>" digits "</id>" of a preset's content, 0 when it has none.
std::size_t LeadingIdLength(std::string_view content)
{
    constexpr std::string_view kOpen = "<id>", kClose = "</id>";
    if (!content.starts_with(kOpen))
        return 0;
    std::size_t i = kOpen.size();
    while (i < content.size() && std::isdigit(static_cast<unsigned char>(content[i])))
        ++i;
    return content.substr(i).starts_with(kClose) ? i + kClose.size() : 0;
}

std::string SectionStart(int id) { return "<section><id>" + std::to_string(id) + "</id>"; }

} // namespace

const std::string& PresetAdapt1003::adapt()
{
    PresetAdaptBase::adapt();
    if (legacyVersion(data_) != 1003)
        return data_;

    std::string text = data_;
    constexpr std::string_view kEmptyName = "<name></name>";
    std::size_t cursor = 0;
    for (const auto& preset : CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(legacyRoot(data_), "presets"), "preset")) {
        const auto found = PresetTextEdits::Find(text, preset, cursor);
        if (!found)
            continue;
        // The name goes after the id, or first when there is none. For an id of 12 the offset is 4
        // + 2 + 5 = 11.
        text.insert(found->location + LeadingIdLength(preset), kEmptyName);
        cursor = found->End() + kEmptyName.size();
    }

    // Highest first: going upwards, a section 4 made 5 would be moved again to 6 and then to 7.
    for (const int id : {6, 5, 4})
        PresetTextEdits::ReplaceAll(text, SectionStart(id), SectionStart(id + 1));

    if (const auto version = PresetTextEdits::Find(text, "</version>"))
        text.insert(version->End(), "<platform>0</platform>");

    updateVersion(1003, 1004, text);
    data_ = std::move(text);
    return data_;
}
