#pragma once
// The application's folders on a Linux desktop. Built once from the environment and handed
// to whoever needs a path, so tests can point two instances at two different roots.
//
// Normal run (XDG base directories, each ending in "tonewell"):
//   Documents  $XDG_DOCUMENTS_DIR, else ~/Documents, then "/Tonewell"
//   Private    $XDG_DATA_HOME (~/.local/share) /tonewell        (application support)
//   Caches     $XDG_CACHE_HOME (~/.cache) /tonewell
//   Config     $XDG_CONFIG_HOME (~/.config) /tonewell           (the user defaults file)
//   Temporary  $TMPDIR, else /tmp                                (the system temporary folder)
// With TONEWELL_HOME set, every folder above lies under that one root instead
// (Documents, Private, Caches, Config, tmp), which is how tests keep away from the
// user's real files.
// Resources are what the program ships: $TONEWELL_RESOURCES, else "resources" beside the
// executable, else "../share/tonewell/resources" from it, else the source tree's folder.
// Nothing is created here; callers create folders when they first write into them.

#include <filesystem>
#include <functional>
#include <string>

namespace Platform {

class Folders {
public:
    // Reads a variable; returns nullptr when it is not set.
    using EnvironmentLookup = std::function<const char*(const char*)>;

    // From the process environment (std::getenv).
    static Folders FromEnvironment();
    // From any lookup, for tests of the rules above.
    static Folders FromEnvironment(const EnvironmentLookup& lookup);
    // Everything under one root; resources as given.
    static Folders UnderRoot(const std::filesystem::path& root, const std::filesystem::path& resources);

    const std::filesystem::path& Documents() const { return documents_; }
    const std::filesystem::path& Private() const { return private_; }
    const std::filesystem::path& Caches() const { return caches_; }
    const std::filesystem::path& Config() const { return config_; }
    const std::filesystem::path& Temporary() const { return temporary_; }
    const std::filesystem::path& Resources() const { return resources_; }

private:
    std::filesystem::path documents_, private_, caches_, config_, temporary_, resources_;
};

} // namespace Platform
