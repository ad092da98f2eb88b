/*
 * Carries a whole audio file through the general pasteboard by cutting its bytes into ordered
 * items and joining them again. Copying duplicates the source into the temporary folder, maps that
 * duplicate and replaces the board's items only once the mapping has succeeded. Pasting appends
 * the matching items in board order to a second temporary file and returns its path.
 */
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"

#include "MTK/Nxux/NXMemoryMappedFile.h"
#include "Platform/UI/Services/Pasteboard.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Platform::UI::Pasteboard;

bool UXAudioPasteboard::copyAudioFile(const std::string& path) const
{
    const fs::path copy = fs::path(files_.appUserTemporaryPath()) / ("temp" + fs::path(path).extension().string());
    std::error_code error;
    // Copying the copy itself must not remove it first.
    if (!fs::equivalent(path, copy, error)) {
        // The comparison may leave an error when no earlier duplicate exists, which is no failure
        // here; removing a missing file is none either.
        error.clear();
        fs::remove(copy, error);
        if (error || !fs::copy_file(path, copy, error))
            return false;
    }
    const auto mapped = NXMemoryMappedFile::mappedFileWithPath(copy.string());
    if (!mapped)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(mapped->data());
    const std::size_t length = mapped->length();
    std::vector<Pasteboard::Item> items;
    // A 12 MiB file gives 12 / 5 + 1 = 3 pieces of 5, 5 and 2 MiB.
    for (std::size_t piece = 0; piece < length / kPieceBytes + 1; ++piece) {
        const std::size_t from = piece * kPieceBytes, to = std::min(length, from + kPieceBytes);
        items.push_back({{Pasteboard::kGenericAudioType, Pasteboard::Data(bytes + from, bytes + to)}});
    }
    Pasteboard::general().setItems(std::move(items));
    return true;
}

std::optional<std::string> UXAudioPasteboard::pasteAudioFile() const
{
    std::vector<const Pasteboard::Data*> pieces;
    for (const auto& item : Pasteboard::general().items())
        if (const auto found = item.find(Pasteboard::kGenericAudioType); found != item.end())
            pieces.push_back(&found->second);
    // Checked before the file is opened, because opening truncates the result of an earlier paste.
    if (pieces.empty())
        return std::nullopt;
    const fs::path pasted = fs::path(files_.appUserTemporaryPath()) / "temp-pasteboard";
    std::ofstream out(pasted, std::ios::binary | std::ios::trunc);
    for (const auto* piece : pieces)
        out.write(reinterpret_cast<const char*>(piece->data()), static_cast<std::streamsize>(piece->size()));
    out.close();
    // Tested after the close, so a failed final flush counts too.
    if (!out)
        return std::nullopt;
    return pasted.string();
}

bool UXAudioPasteboard::hasItemsToPaste() const
{
    const auto& board = Pasteboard::general();
    return !board.items().empty() && board.containsType(Pasteboard::kGenericAudioType);
}
