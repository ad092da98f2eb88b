/*
 * Answers questions about project folders straight from the disk, keeping no state between calls.
 * Folder reading and existence checks use error codes, so a folder that cannot be opened yields no
 * names instead of an exception.
 */
#include "Application/Sources/Recorder/RecorderProjectNames.h"

#include "MTK/Nxux/NXStringHelpers.h"

#include <algorithm>
#include <filesystem>

namespace RecorderProjectNames {

std::vector<std::string> list(const std::string& workingFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    // An error partway ends the loop, and the names gathered so far are still sorted and returned.
    for (std::filesystem::directory_iterator entry(workingFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_directory(ignored))
            names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NXString::numericCompare(a, b) < 0; });
    return names;
}

std::string duplicateName(const std::string& workingFolder, const std::string& name)
{
    const auto taken = [&](const std::string& candidate) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::path(workingFolder) / candidate, ignored);
    };
    const std::string base = name + " copy";
    if (!taken(base))
        return base;
    // With "Song copy" and "Song copy 2" taken, 2 fails and "Song copy 3" is returned.
    for (int number = 2;; ++number) {
        const std::string candidate = base + " " + std::to_string(number);
        if (!taken(candidate))
            return candidate;
    }
}

bool hasSpecialCharacter(const std::string& name)
{
    // Two dots are refused anywhere, even in "a..b"; an empty name passes.
    return name.find_first_of("/\\\"'") != std::string::npos || name.find("..") != std::string::npos;
}

} // namespace RecorderProjectNames
