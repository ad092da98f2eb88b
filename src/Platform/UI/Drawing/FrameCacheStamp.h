#pragma once
// Frame files (".bin") in the Caches folder are cut from the generated artwork, so they are
// only good for the art version that made them. At start-up, when the art-version stamp in
// Caches differs from the one beside the generated resources, every frame file there is
// deleted and the new stamp written; with the same stamp they are kept.

#include <filesystem>
#include <functional>
#include <string>

namespace Platform::UI {

inline constexpr const char* kArtVersionFile = "art-version";

// Warnings (a Caches folder that cannot be written) go to `warn`; nothing stops. Returns the
// number of frame files deleted.
int refreshFrameCache(const std::filesystem::path& caches, const std::filesystem::path& generatedRoot,
                      const std::function<void(const std::string&)>& warn);

} // namespace Platform::UI
