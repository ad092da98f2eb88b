/*
 * Turns the numbers in a version 1004 slot file into section names and product codes. After the
 * 1003 step has run, adapt walks the presets and sections as they stood before its own edits,
 * finds them in the text being changed, and edits inside the found range only. The preset range,
 * the section range and both cursors have to follow each change in length, or later searches would
 * start or stop at the wrong place.
 */
#include "Application/Sources/PresetAdapt/PresetAdapt1004.h"

#include "Application/Sources/Engine/EngineTables.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "Application/Sources/PresetAdapt/PresetTextEdits.h"
#include "MTK/Nxux/CXXmlStrings.h"

#include <optional>
#include <utility>

namespace {

constexpr int kFourthStompSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionStomp4;

std::string Element(std::string_view tag, std::string_view value)
{
    return std::string("<").append(tag).append(">").append(value).append("</").append(tag).append(">");
}

// The code a numbered model becomes; none for a number outside the model space, which
// is left as it stands (no lookup holds it, so it loads as model 0).
std::optional<std::string_view> CodeFor(long section, long model, bool emptyFourthSlot)
{
    // The emptied slot is settled first, so the number stored for it, in range or not, plays no
    // part.
    if (emptyFourthSlot && section == kFourthStompSection)
        return ProductCodes::cShortProductCodeForStomps[ProductCodes::kEmptyStompIndex];
    // Checked before the cast, which could otherwise fold a number too large for int into an
    // ordinary index.
    if (!std::in_range<int>(model))
        return std::nullopt;
    const int index = static_cast<int>(model);
    return section == EngineTables::kAmpSection ? ProductCodes::ProductCodeForAmpIndex(index)
                                                : ProductCodes::ProductCodeForStompIndex(index);
}

} // namespace

std::string_view PresetAdapt1004::sectionNameForEnum(long n)
{
    switch (n) {
    case 0: return "tools";
    case 2: return "stomp1";
    case 3: return "stomp2";
    case 4: return "stomp3";
    case 5: return "amp";
    case 6: return "player";
    case 7: return "shop";
    default: return "stomp0";
    }
}

const std::string& PresetAdapt1004::adapt()
{
    PresetAdapt1003::adapt();
    // Lets in both a text the 1003 step has just raised and one that arrived as 1004.
    if (version() != 1004 && legacyVersion(data_) != 1004)
        return data_;

    const std::string root = legacyRoot(data_);
    const bool emptyFourthSlot = phoneSized_ || CXXml::IntegerByXmlChunk(root, "platform") == 0;
    std::string text = data_;
    std::size_t cursor = 0;
    for (const auto& preset : CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(root, "presets"), "preset")) {
        auto range = PresetTextEdits::Find(text, preset, cursor);
        if (!range)
            continue;
        if (CXXml::IntegerByXmlChunk(preset, "valid") != 0) {
            std::size_t sectionCursor = range->location;
            for (const auto& section : CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(preset, "sections"), "section")) {
                auto within = PresetTextEdits::Find(text, section, sectionCursor, range->End());
                if (!within)
                    continue;
                const std::size_t before = within->length;
                const long n = CXXml::IntegerByXmlChunk(section, "id");
                // The element to replace is rebuilt from the parsed number, so it matches only
                // where the file writes the number in the same form.
                PresetTextEdits::ReplaceWithin(text, Element("id", std::to_string(n)),
                                               Element("id", sectionNameForEnum(n)), *within);
                if (isFXSection(n)) {
                    const long model = CXXml::IntegerByXmlChunk(section, "stompamp");
                    if (const auto code = CodeFor(n, model, emptyFourthSlot))
                        PresetTextEdits::ReplaceWithin(text, Element("stompamp", std::to_string(model)),
                                                       Element("stompamp", *code), *within);
                }
                // The preset grows or shrinks with its section: the id 5 becoming amp adds 2.
                // Adding before subtracting keeps the unsigned sum from dipping below zero.
                range->length = range->length + within->length - before;
                sectionCursor = within->End();
            }
        }
        cursor = range->End();
    }

    updateVersion(1004, 1005, text);
    data_ = std::move(text);
    return data_;
}
