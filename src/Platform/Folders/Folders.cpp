/*
 * Turns environment variables into a set of folder paths. FromEnvironment settles the resources
 * first, since both layouts carry them, then hands over to UnderRoot when a root is given.
 * Otherwise it builds each folder from its own variable or a fallback. Lookup makes an unset
 * variable and an empty one count alike.
 */
#include "Platform/Folders/Folders.h"

#include <cstdlib>
#include <system_error>

namespace Platform {
namespace fs = std::filesystem;

namespace {

std::string Lookup(const Folders::EnvironmentLookup& lookup, const char* name)
{
    const char* value = lookup(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An XDG variable must hold an absolute path to count; otherwise the fallback under home.
fs::path XdgFolder(const Folders::EnvironmentLookup& lookup, const char* variable, const fs::path& home,
                   const char* fallback)
{
    fs::path value = Lookup(lookup, variable);
    if (!value.empty() && value.is_absolute())
        return value;
    return home / fallback;
}

// "/tmp/" and "/tmp" are the same folder; keep the form without the final separator.
fs::path Standardised(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    // Normalising "/tmp/" keeps the final separator, which leaves an empty filename, and
    // parent_path then gives "/tmp". The root "/" has no relative path and stays as it is.
    if (normal.has_relative_path() && !normal.has_filename())
        normal = normal.parent_path();
    return normal;
}

fs::path ExecutableFolder()
{
    std::error_code error;
    // An unreadable link gives an empty path, which ShippedResources tests before it accepts a
    // candidate.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

fs::path ShippedResources(const Folders::EnvironmentLookup& lookup)
{
    fs::path fromEnvironment = Lookup(lookup, "TONEWELL_RESOURCES");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    const fs::path exe = ExecutableFolder();
    std::error_code error;
    for (const fs::path& candidate : {exe / "resources", exe / ".." / "share" / "tonewell" / "resources"}) {
        // With exe empty the candidates would be relative to the working directory, so they are
        // passed over. From "/opt/app/bin" the second one normalises to
        // "/opt/app/share/tonewell/resources".
        if (!exe.empty() && fs::is_directory(candidate, error))
            return candidate.lexically_normal();
    }
#ifdef TONEWELL_SOURCE_RESOURCES
    return fs::path(TONEWELL_SOURCE_RESOURCES);
#else
    return exe / "resources";
#endif
}

} // namespace

Folders Folders::FromEnvironment()
{
    return FromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

Folders Folders::FromEnvironment(const EnvironmentLookup& lookup)
{
    const fs::path resources = ShippedResources(lookup);
    const fs::path root = Lookup(lookup, "TONEWELL_HOME");
    if (!root.empty())
        return UnderRoot(root, resources);

    fs::path home = Lookup(lookup, "HOME");
    // Without HOME the fallbacks still need an absolute base, so they go under the temporary
    // folder, for example "/tmp/.config/tonewell".
    if (home.empty())
        home = fs::temp_directory_path();
    Folders folders;
    folders.documents_ = XdgFolder(lookup, "XDG_DOCUMENTS_DIR", home, "Documents") / "Tonewell";
    folders.private_ = XdgFolder(lookup, "XDG_DATA_HOME", home, ".local/share") / "tonewell";
    folders.caches_ = XdgFolder(lookup, "XDG_CACHE_HOME", home, ".cache") / "tonewell";
    folders.config_ = XdgFolder(lookup, "XDG_CONFIG_HOME", home, ".config") / "tonewell";
    const fs::path tmp = Lookup(lookup, "TMPDIR");
    // A relative TMPDIR is ignored, just as XdgFolder ignores a relative value.
    folders.temporary_ = Standardised(!tmp.empty() && tmp.is_absolute() ? tmp : fs::path("/tmp"));
    folders.resources_ = resources;
    return folders;
}

Folders Folders::UnderRoot(const fs::path& root, const fs::path& resources)
{
    Folders folders;
    folders.documents_ = root / "Documents";
    folders.private_ = root / "Private";
    folders.caches_ = root / "Caches";
    folders.config_ = root / "Config";
    folders.temporary_ = root / "tmp";
    folders.resources_ = resources;
    return folders;
}

} // namespace Platform
