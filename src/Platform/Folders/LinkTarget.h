#pragma once
// Where a path finally leads when it names a symbolic link: replacing a file "through" a
// link means writing beside its target and renaming over the target, so the link stays.

#include <filesystem>
#include <optional>

namespace Platform {

// The path itself when it is no link (or does not exist); the end of the chain of links
// otherwise, which need not exist yet. None for a loop or a link that cannot be read.
std::optional<std::filesystem::path> FinalLinkTarget(const std::filesystem::path& path);

} // namespace Platform
