/*
 * Follows links one hop at a time: a chain of 40 still resolves, a 41st link gives nullopt.
 */
#include "Platform/Folders/LinkTarget.h"

namespace Platform {
namespace fs = std::filesystem;

std::optional<fs::path> FinalLinkTarget(const fs::path& path)
{
    constexpr int kMaxHops = 40; // as the kernel allows before it reports a loop
    fs::path current = path;
    for (int hop = 0; hop <= kMaxHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            return current;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            return std::nullopt;
        // A relative target counts from the folder holding the link: "/a/b" pointing to "c" leads
        // to "/a/c".
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

} // namespace Platform
