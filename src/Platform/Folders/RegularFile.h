#pragma once
// Reading a file that must be a plain file: opened without blocking (a FIFO in its place
// is refused, not waited on), refused when it is a directory, a device or anything else
// that is no regular file, and read only up to a size limit.

#include <cstddef>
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

} // namespace Platform
