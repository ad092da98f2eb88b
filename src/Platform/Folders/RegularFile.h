#pragma once
// Reading a file that must be a plain file: opened without blocking (a FIFO in its place
// is refused, not waited on), refused when it is a directory, a device or anything else
// that is no regular file, and read only up to a size limit.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace Platform {

enum class RegularFileRead { Read, Missing, Refused };

// What a file of this mode is, as a phrase: "it is a directory", "it is a device", ...
std::string NotRegularReason(mode_t mode);

// The whole file into `text`, or Missing (nothing at the path), or Refused with the reason
// ("it is a FIFO", "it is larger than 16 MB", "Permission denied").
RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t limit, std::string& text,
                                std::string& reason);

// Why the path is no regular file that can be opened for reading, or empty when it is.
std::string RegularFileProblem(const std::filesystem::path& path);
// The same, and a file larger than `limit` bytes is refused too ("it is larger than 64 MB").
std::string RegularFileProblem(const std::filesystem::path& path, std::uintmax_t limit);

// What the program's own text files (projects, presets, settings, layouts, lists) may weigh:
// far more than any of them, far less than a mistaken path could make it read.
constexpr size_t kLargestTextFileBytes = 64 * 1024 * 1024;

} // namespace Platform
