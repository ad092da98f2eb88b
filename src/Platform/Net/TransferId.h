#pragma once
// What the HTTP and FTP clients hand back for a call (to cancel it by) and report its
// upload with.

#include <cstdint>
#include <functional>

namespace Platform {

using TransferId = std::uint64_t;
// Bytes sent so far and the upload's whole size, on the main thread, rising.
using UploadProgress = std::function<void(std::uint64_t sent, std::uint64_t total)>;

} // namespace Platform
