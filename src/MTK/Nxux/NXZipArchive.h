#pragma once
// Unpacks a zip archive into a folder with minizip. Entries are names from outside: one that
// is absolute, holds "..", an empty or "." component, or is a link is refused, and nothing is
// ever written through a link found on disk, so no entry lands outside the folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

// What an archive may hold. An archive past a limit is not complete; what it wrote so far
// stays, so a caller that must not keep half an archive unpacks into a folder of its own.
struct ZipLimits {
    std::uintmax_t archiveBytes = std::uintmax_t{1} << 30; // the archive file itself
    std::size_t entries = std::numeric_limits<std::size_t>::max();
    std::uintmax_t unpackedBytes = std::numeric_limits<std::uintmax_t>::max(); // all files together
};

struct ZipExtraction {
    bool opened = false;              // the archive could be read at all
    bool complete = false;            // every entry was written whole, none refused
    std::vector<std::string> refused; // entries not written, by name
    std::string error;                // why it is not complete
};

// Overwrites files that are there already. The folder is created when missing.
ZipExtraction ExtractZipArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                const ZipLimits& limits = {});
