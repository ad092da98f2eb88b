#pragma once
// The upload server's setting: "webImportMaxUploadMiB", the largest upload body accepted,
// in MiB. Absent, not a number or not positive, the cap is 2 GiB.

#include "Platform/Defaults/UserDefaults.h"

#include <cstdint>

namespace WebImportSettings {

constexpr const char* kMaxUploadKey = "webImportMaxUploadMiB";
constexpr std::uint64_t kDefaultMaxBody = std::uint64_t(2) << 30;

std::uint64_t MaxBody(const Platform::UserDefaults& defaults);

} // namespace WebImportSettings
