/*
 * Rewrites the slots of a version 1005 file as the items of a new library text. Valid slots have
 * their tags replaced inside a copy of the slot list, the others are cut out, and the finished
 * list is wrapped in one category. The 1004 step runs first, so a 1004 file gets its names and
 * codes before it is reshaped here.
 */
#include "Application/Sources/PresetAdapt/PresetAdapt1005.h"

#include "Application/Sources/PresetAdapt/PresetTextEdits.h"
#include "MTK/Nxux/CXXmlStrings.h"

#include <algorithm>

namespace {

constexpr std::string_view kPresetOpen = "<preset>";
constexpr std::string_view kPresetClose = "</preset>";

// A preset's content widened to its "<preset>" and "</preset>" tags, held to the text.
PresetTextEdits::Range WithTags(const PresetTextEdits::Range& content, std::size_t textSize)
{
    // The opening tag has 8 characters and the closing one 9: content at 8 with length 20 widens
    // to the range from 0 to 37.
    const std::size_t begin = content.location >= kPresetOpen.size() ? content.location - kPresetOpen.size() : 0;
    const std::size_t end = std::min(content.End() + kPresetClose.size(), textSize);
    return {begin, end - begin};
}

} // namespace

const std::string& PresetAdapt1005::adapt()
{
    PresetAdapt1004::adapt();
    if (version() != 1005 && legacyVersion(data_) != 1005)
        return data_;

    const std::string slots = CXXml::ChunkByXmlChunk(legacyRoot(data_), "presets");
    std::string body = slots;
    std::size_t cursor = 0;
    for (const auto& preset : CXXml::ChunksByXmlChunk(slots, "preset")) {
        const auto content = PresetTextEdits::Find(body, preset, cursor);
        if (!content)
            continue;
        auto range = WithTags(*content, body.size());
        if (CXXml::IntegerByXmlChunk(preset, "valid") != 0) {
            const std::string slotStart =
                std::string(kPresetOpen) + "<id>" + std::to_string(CXXml::IntegerByXmlChunk(preset, "id")) + "</id>";
            // Together these make the slot an item with its name in front and the rest inside data
            // and singlepreset; the slot's id goes with its opening tag.
            PresetTextEdits::ReplaceWithin(body, kPresetClose, "</singlepreset></data></item>", range);
            PresetTextEdits::ReplaceWithin(body, "</name>", "</name><data><singlepreset>", range);
            PresetTextEdits::ReplaceWithin(body, slotStart, "<item>", range);
            cursor = range.End();
        } else {
            body.erase(range.location, range.length);
            // What followed the erased slot now starts here.
            cursor = range.location;
        }
    }

    std::string library = "<cnpresets>";
    CXXml::AddXmlChunkInteger(library, "version", 0);
    library += "<categories><item><name></name><locked>0</locked>";
    CXXml::AddXmlChunkString(library, "presets", body);
    library += "</item></categories></cnpresets>";

    // The library is already written with version 0; this brings version() to match.
    updateVersion(1005, 0, library);
    data_ = std::move(library);
    return data_;
}
