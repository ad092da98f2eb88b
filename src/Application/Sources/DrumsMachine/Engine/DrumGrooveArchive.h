#pragma once
// Unpacks a zip archive into a folder with minizip. Entries are names from outside: one that
// is absolute, holds "..", an empty or "." component, or is a link is refused, and nothing is
// ever written through a link found on disk, so no entry lands outside the folder.

#include <filesystem>
#include <string>
#include <vector>

struct ZipExtraction {
    bool opened = false;              // the archive could be read at all
    bool complete = false;            // every entry was written whole, none refused
    std::vector<std::string> refused; // entries not written, by name
    std::string error;                // why it is not complete
};

// Overwrites files that are there already. The folder is created when missing.
ZipExtraction ExtractZipArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);
