#pragma once
// Copy and paste of an audio file through the general pasteboard, as items of the generic
// audio type of at most 5 MiB each (the count is length / 5 MiB + 1, so a length that is a
// whole number of pieces ends with an empty one). Both ways pass through fixed names in the
// private temporary folder, which only the user can enter. Main thread only.

#include "MTK/Nxux/NXFileManager.h"

#include <cstddef>
#include <optional>
#include <string>

class UXAudioPasteboard {
public:
    static constexpr std::size_t kPieceBytes = 5 * 1024 * 1024;

    explicit UXAudioPasteboard(const NXFileManager& files) : files_(files) {}

    // False when the copy cannot be made or read; the pasteboard is then left as it was.
    bool copyAudioFile(const std::string& path) const;
    // The path of the pasted file; none without audio items or when the file cannot be written.
    std::optional<std::string> pasteAudioFile() const;
    bool hasItemsToPaste() const;

private:
    const NXFileManager& files_;
};
