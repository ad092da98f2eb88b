/*
 * Turns the favourite slots into tagged text and back, and keeps a damaged file from being lost.
 * load reads the file through parseFavorites, or takes the factory presets when there is none, and
 * remembers in keepDamagedCopy_ whether the parse failed. store looks at that flag before it
 * queues a write, so load has to come first for a damaged file to be kept. favoritesText writes
 * the element names that slotIndexOf understands.
 */
#include "Application/Sources/Presets/FavoritesFile.h"

#include "Application/Sources/Presets/PresetPack.h"
#include "MTK/Nxux/CXXmlStrings.h"
#include "Platform/Folders/AtomicFile.h"
#include "Platform/RunLoop/SerialQueue.h"

#include <charconv>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSlotPrefix = "favorite";
constexpr std::string_view kPresetOpen = "<singlepreset>", kPresetClose = "</singlepreset>";

// The slot index an element name stands for, or -1.
int slotIndexOf(std::string_view name)
{
    if (name.substr(0, kSlotPrefix.size()) != kSlotPrefix || name.size() == kSlotPrefix.size())
        return -1;
    int index = -1;
    const auto digits = name.substr(kSlotPrefix.size());
    // The digits must fill the rest of the name and stay below 128: "favorite12" gives 12,
    // "favorite12x" and "favorite128" give -1.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0 || index >= kFavoriteSlotCount)
        return -1;
    return index;
}

FavoriteSlot slotOf(std::string_view content)
{
    FavoriteSlot slot;
    slot.name = CXXml::NameByXmlChunk(content, "name");
    // The preset after the name, tags included, exactly as stored.
    const CXText::XmlChunk nameTag{std::string_view("name")};
    CXText::XmlChunk name;
    // The search starts at the end of the name's text, so a preset tag typed into a name is not
    // taken for the preset.
    size_t from = 0;
    if (CXText::XmlChunk(content).get_name_index(&nameTag, &name, nullptr))
        from = static_cast<size_t>(name.end - content.data());
    const size_t open = content.find(kPresetOpen, from);
    const size_t close = content.rfind(kPresetClose);
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        slot.preset = std::string(content.substr(open, close + kPresetClose.size() - open));
    return slot;
}

// Tries .bak, then .bak-2, .bak-3 and so on. If exists fails it returns false, which ends the loop
// and leaves the error to the copy.
fs::path freeBackupPath(const fs::path& path)
{
    std::error_code error;
    fs::path backup = path.string() + ".bak";
    for (int n = 2; fs::exists(backup, error); ++n)
        backup = path.string() + ".bak-" + std::to_string(n);
    return backup;
}

} // namespace

std::string favoritesText(const FavoriteSlots& slots, std::string_view version)
{
    std::string body;
    CXXml::AddXmlChunkString(body, "version", version);
    for (int i = 0; i < kFavoriteSlotCount; ++i) {
        const FavoriteSlot& slot = slots[static_cast<size_t>(i)];
        std::string content;
        // An empty slot still gets its element, but its name is not written.
        if (!slot.preset.empty()) {
            CXXml::AddXmlChunkName(content, "name", slot.name);
            content += slot.preset;
        }
        CXXml::AddXmlChunkString(body, std::string(kSlotPrefix) + std::to_string(i), content);
    }
    return "<favorites>" + body + "</favorites>";
}

bool parseFavorites(std::string_view text, FavoriteSlots& slots)
{
    // Cleared first, so a failed parse leaves no old slots behind.
    slots = {};
    const CXText::XmlChunk rootName{std::string_view("favorites")};
    CXText::XmlChunk root;
    if (!CXText::XmlChunk(text).get_name_index(&rootName, &root, nullptr))
        return false;
    // One pass over the root's elements, whatever their order.
    const char* at = root.begin;
    while (at < root.end) {
        CXText::XmlChunk content, tag;
        if (!CXText::XmlChunk(at, root.end).get_name_index(nullptr, &content, &tag))
            break;
        std::string_view name = tag.view();
        // Cuts attributes off the tag, leaving the bare name for the slot number and the closing
        // tag.
        name = name.substr(0, name.find_first_of(" \t\r\n/>"));
        if (const int index = slotIndexOf(name); index >= 0)
            slots[static_cast<size_t>(index)] = slotOf(content.view());
        const std::string close = "</" + std::string(name) + ">";
        const std::string_view after(content.end, static_cast<size_t>(root.end - content.end));
        // Goes on after the closing tag, 12 characters for that of "favorite3"; when it is not
        // there, at least one character further, so the loop always ends.
        at = after.substr(0, close.size()) == close ? content.end + close.size() : std::max(content.end, at + 1);
    }
    return true;
}

FavoriteSlots defaultFavorites(const PresetsData& factory)
{
    FavoriteSlots slots;
    size_t next = 0;
    for (const auto& category : factory.categories())
        for (const auto& preset : category->presets()) {
            // Presets past the 128th are left out; with fewer, the remaining slots stay empty.
            if (next == slots.size())
                return slots;
            slots[next++] = {preset->name(), preset->data()};
        }
    return slots;
}

FavoritesFile::FavoritesFile(fs::path path, std::string version, Platform::SerialQueue& queue)
    : path_(std::move(path)), version_(std::move(version)), queue_(queue)
{
}

FavoriteSlots FavoritesFile::load(const std::function<PresetsData()>& factory)
{
    std::error_code error;
    if (!fs::exists(path_, error))
        return defaultFavorites(factory());
    FavoriteSlots slots;
    keepDamagedCopy_ = !parseFavorites(ReadPresetFileText(path_), slots);
    return slots;
}

void FavoritesFile::store(const FavoriteSlots& slots)
{
    if (keepDamagedCopy_) {
        // Once, before any write is queued: the copy must exist before the file is replaced,
        // and while it cannot be made the damaged file is not replaced at all.
        std::error_code error;
        // copy_file without options fails on an existing target, so no earlier backup is
        // overwritten.
        if (!fs::copy_file(path_, freeBackupPath(path_), error))
            return;
        keepDamagedCopy_ = false;
    }
    // The captures are made here, on the caller's thread, and the write itself uses nothing of
    // this object.
    queue_.async([path = path_, text = favoritesText(slots, version_)] { Platform::WriteFileAtomically(path, text); });
}
