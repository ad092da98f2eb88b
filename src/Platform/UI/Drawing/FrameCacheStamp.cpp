/*
 * Compares two stamp files and, when they differ, empties the cache of frame files before
 * recording the new stamp. The stamp is replaced last, so a run cut short before that leaves the
 * old one and the next start clears again.
 */
#include "Platform/UI/Drawing/FrameCacheStamp.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace Platform::UI {

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readStamp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int refreshFrameCache(const std::filesystem::path& caches, const std::filesystem::path& generatedRoot,
                      const std::function<void(const std::string&)>& warn)
{
    const std::string current = readStamp(generatedRoot / kArtVersionFile);
    // With no stamp beside the generated resources there is nothing to compare against, so the
    // cache is left alone.
    if (current.empty() || readStamp(caches / kArtVersionFile) == current)
        return 0;
    std::error_code ec;
    std::filesystem::create_directories(caches, ec);
    int deleted = 0;
    // Collected first and deleted afterwards, because removing entries during a directory walk
    // leaves it unspecified what the iterator still sees.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(caches, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".bin")
            stale.push_back(it->path());
    for (const auto& file : stale)
        if (std::filesystem::remove(file, ec))
            ++deleted;
    const auto stamp = caches / kArtVersionFile;
    const auto temporary = caches / (std::string(kArtVersionFile) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary);
        out << current;
        // Also catches a temporary file that could not be opened, since writing to such a stream
        // fails it.
        if (!out.flush()) {
            warn("cannot write the art-version stamp in " + caches.string() + "; frame files are rebuilt as needed");
            return deleted;
        }
    }
    std::filesystem::rename(temporary, stamp, ec);
    if (ec)
        warn("cannot write the art-version stamp in " + caches.string() + ": " + ec.message());
    return deleted;
}

} // namespace Platform::UI
