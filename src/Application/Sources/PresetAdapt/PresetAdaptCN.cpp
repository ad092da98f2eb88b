/*
 * Finishes a library text: it renames the root, corrects the EQ code and the valid marks, strips
 * favourite marks and fills in a missing fourth stomp slot. The 1005 step runs first, so a library
 * it has just made and one that arrived in that form take the same path. The root must be renamed
 * before the slots are inserted, since the insertion looks the library up under its new name.
 * data_ is replaced only after the last edit.
 */
#include "Application/Sources/PresetAdapt/PresetAdaptCN.h"

#include "Application/Sources/PresetAdapt/PresetTextEdits.h"
#include "MTK/Nxux/CXXmlStrings.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// "<favourite" or "</favourite" (by `prefix`), a digit and ">" at `at`.
bool FavouriteTagAt(const std::string& text, std::size_t at, std::string_view prefix)
{
    // The size check covers the digit and the bracket after the prefix, so a tag cut off by the
    // end of the text does not match. Exactly one digit is accepted.
    return std::string_view(text).substr(at).starts_with(prefix) && at + prefix.size() + 1 < text.size() &&
           IsDigit(text[at + prefix.size()]) && text[at + prefix.size() + 1] == '>';
}

// Removes every favourite mark: an opening "<favouriteN>", the nearest closing
// "</favouriteM>" on the same line, and the white space just before the opening tag.
void RemoveFavourites(std::string& text)
{
    constexpr std::string_view kOpen = "<favourite", kClose = "</favourite";
    std::string kept;
    std::size_t copied = 0;
    for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at + 1)) {
        // An opening tag inside a stretch already removed is passed over.
        if (at < copied || !FavouriteTagAt(text, at, kOpen))
            continue;
        std::size_t close = std::string::npos;
        // The 2 steps over the digit and the bracket. A mark with no closing tag before the line
        // ends stays in the text.
        for (std::size_t p = at + kOpen.size() + 2; p < text.size() && !IsLineEnd(text[p]); ++p)
            if (text[p] == '<' && FavouriteTagAt(text, p, kClose)) {
                close = p;
                break;
            }
        if (close == std::string::npos)
            continue;
        std::size_t start = at;
        // Stopping at copied keeps the length start - copied from wrapping below zero when two
        // marks stand side by side.
        while (start > copied && IsSpace(text[start - 1]))
            --start;
        kept.append(text, copied, start - copied);
        copied = close + kClose.size() + 2;
    }
    if (copied == 0)
        return;
    kept.append(text, copied);
    text = std::move(kept);
}

// After each preset's "stomp2" section, the empty fourth stomp slot.
void InsertEmptyFourthSlots(std::string& text)
{
    const std::string library = text; // the elements as they stood before any insertion
    std::size_t cursor = 0;
    for (const auto& category : CXXml::ChunksByXmlChunk(
             CXXml::ChunkByXmlChunk(CXXml::ChunkByXmlChunk(library, "vornpresets"), "categories"), "item")) {
        for (const auto& item : CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(category, "presets"), "item")) {
            const std::string preset = CXXml::ChunkByXmlChunk(CXXml::ChunkByXmlChunk(item, "data"), "singlepreset");
            auto range = PresetTextEdits::Find(text, preset, cursor);
            if (!range)
                continue;
            for (const auto& section : CXXml::ChunksByXmlChunk(CXXml::ChunkByXmlChunk(preset, "sections"), "section")) {
                if (CXXml::StringByXmlChunk(section, "id") != "stomp2")
                    continue;
                // The whole element is searched for, tags included, so that its end is the place
                // where the new slot belongs.
                const auto third =
                    PresetTextEdits::Find(text, "<section>" + section + "</section>", range->location, range->End());
                if (!third)
                    continue;
                text.insert(third->End(), PresetAdaptCN::cEmptyStomp3);
                // Without this the cursor would stop short of the preset's end by the inserted
                // length.
                range->length += PresetAdaptCN::cEmptyStomp3.size();
            }
            cursor = range->End();
        }
    }
}

} // namespace

const std::string& PresetAdaptCN::adapt()
{
    PresetAdapt1005::adapt();
    // The tag must be the very first text; even a leading space makes the step pass the text by.
    if (!data_.starts_with("<cnpresets>"))
        return data_;
    const std::string root = CXXml::ChunkByXmlChunk(data_, "cnpresets");
    if (CXXml::IntegerByXmlChunk(root, "version") != 0 && CXXml::IntegerByXmlChunk(root, "verison") != 0)
        return data_;

    std::string text = data_;
    PresetTextEdits::ReplaceAll(text, "cnpresets", "vornpresets");
    PresetTextEdits::ReplaceAll(text, "paraeq", "paraEQ");
    PresetTextEdits::ReplaceAll(text, "<valid>0</valid>", "<valid>1</valid>");
    RemoveFavourites(text);
    if (!PresetTextEdits::Find(text, "<section><id>stomp3</id>"))
        InsertEmptyFourthSlots(text);
    data_ = std::move(text);
    return data_;
}
