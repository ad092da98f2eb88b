/*
 * Resolves a resource name to an image by trying file names in order of preference across the
 * folders, and keeps what it loads. candidates builds the list without touching the disk; named
 * walks it and does the bookkeeping for hits and misses.
 */
#include "Platform/UI/Drawing/ImageStore.h"

#include <algorithm>

namespace Platform::UI {

namespace {

constexpr const char* kPng = ".png";
constexpr const char* kTabletSuffix = "~ipad";
constexpr const char* kDoubleScaleSuffix = "@2x";

// The name must be longer than the extension, so a bare ".png" counts as a name without one.
bool endsWithPng(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, kPng) == 0; }

// "knob.png" + "@2x" gives "knob@2x.png"; "knob" + "@2x" gives "knob@2x".
std::string withSuffix(const std::string& name, const std::string& suffix)
{
    if (endsWithPng(name))
        return name.substr(0, name.size() - 4) + suffix + kPng;
    return name + suffix;
}

} // namespace

ImageStore::ImageStore(std::vector<std::filesystem::path> folders, bool tablet)
    : folders_(std::move(folders)), tablet_(tablet)
{
}

std::vector<ImageStore::Candidate> ImageStore::candidates(const std::string& name) const
{
    std::vector<std::string> bases;
    if (tablet_)
        bases.push_back(withSuffix(name, kTabletSuffix));
    bases.push_back(name);
    std::vector<Candidate> files;
    for (const auto& base : bases) {
        files.push_back({withSuffix(base, kDoubleScaleSuffix), 2.0f});
        files.push_back({base, 1.0f});
        if (!endsWithPng(base)) {
            files.push_back({withSuffix(base, kDoubleScaleSuffix) + kPng, 2.0f});
            files.push_back({base + kPng, 1.0f});
        }
    }
    return files;
}

Image ImageStore::named(const std::string& name)
{
    if (const auto found = loaded_.find(name); found != loaded_.end())
        return found->second;
    std::string error = "no image named \"" + name + "\"";
    // Names that are empty or could lead out of the folders skip the search and count as a miss.
    if (name.find('/') == std::string::npos && name.find("..") == std::string::npos && !name.empty()) {
        for (const auto& candidate : candidates(name)) {
            // Folders are the inner loop, so a preferred candidate in a later folder beats a
            // lesser one in an earlier folder; folder order decides between files of the same
            // name.
            for (const auto& folder : folders_) {
                const auto file = folder / candidate.file;
                if (!std::filesystem::is_regular_file(file))
                    continue;
                Image image = Image::loadPng(file, candidate.scale, &error);
                // An unreadable file does not end the search; its reason stays in error and is
                // reported if nothing later loads.
                if (!image.isNull()) {
                    loaded_.emplace(name, image);
                    return image;
                }
            }
        }
    }
    // Misses are not kept in loaded_, so asking again searches the disk again and raises the
    // count, while the name is listed once.
    ++misses_;
    lastError_ = error;
    if (std::find(missedNames_.begin(), missedNames_.end(), name) == missedNames_.end())
        missedNames_.push_back(name);
    return {};
}

} // namespace Platform::UI
