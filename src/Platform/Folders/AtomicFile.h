#pragma once
// Replacing a file without ever leaving a half-written one: the bytes go to a temporary
// file in the same folder, are flushed to disk, and the temporary file is renamed over the
// old one. Whatever happens before the rename, the old file stays as it was.

#include <filesystem>
#include <functional>
#include <string_view>

namespace Platform {

// The points at which a write can be cut short; tests stop a write at each of them to
// prove the old file survives (as it would a crash or a full disk at that moment).
enum class AtomicWriteStep { Open, Write, Flush, Rename };

// Called before each step; returning false abandons the write there, as a crash would
// (the temporary file is left behind, half written when the cut is at Flush).
using AtomicWriteInterruption = std::function<bool(AtomicWriteStep)>;

// Writes `bytes` to `path` atomically, creating the folder when it is missing.
// True when the new file is in place; false leaves the old file (if any) untouched.
// `permissions` are the new file's from its first byte (0600 for a file of secrets).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const AtomicWriteInterruption& interruption = {}, unsigned permissions = 0644);

} // namespace Platform
