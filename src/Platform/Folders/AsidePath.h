#pragma once
// Where a damaged file is set aside rather than deleted: "<name>.corrupt", or
// "<name>.corrupt1", "<name>.corrupt2", ... when that is taken.

#include <filesystem>

namespace Platform {

std::filesystem::path FreeAsidePath(const std::filesystem::path& path);

} // namespace Platform
