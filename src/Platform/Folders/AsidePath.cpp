/*
 * Tries the bare suffix first, then counts up from 1 until a name is unused, creating and renaming
 * nothing itself.
 */
#include "Platform/Folders/AsidePath.h"

#include <string>

namespace Platform {

namespace fs = std::filesystem;

fs::path FreeAsidePath(const fs::path& path)
{
    fs::path aside = path;
    aside += ".corrupt";
    std::error_code error;
    for (int n = 1; fs::exists(aside, error); ++n) {
        aside = path;
        aside += ".corrupt" + std::to_string(n);
    }
    return aside;
}

} // namespace Platform
