#pragma once
// Images by resource name, loaded once from the resource folders and kept. For a name, the
// store tries on a tablet the "~ipad" twin first, then the name itself, and a name without
// an extension also with ".png"; each candidate first as its "@2x" file (scale 2), then
// plain (scale 1). A name nothing matches is a null image and counts as a miss.

#include "Platform/UI/Drawing/Image.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Platform::UI {

class ImageStore {
public:
    struct Candidate {
        std::string file;
        float scale;
        friend bool operator==(const Candidate&, const Candidate&) = default;
    };

    ImageStore(std::vector<std::filesystem::path> folders, bool tablet);

    Image named(const std::string& name);
    // The files tried for a name, in order.
    std::vector<Candidate> candidates(const std::string& name) const;

    std::size_t misses() const { return misses_; }
    // Every name that missed, once each, in the order they first missed.
    const std::vector<std::string>& missedNames() const { return missedNames_; }
    // Why the last miss missed: no file, or a file that could not be read.
    const std::string& lastError() const { return lastError_; }

private:
    std::vector<std::filesystem::path> folders_;
    bool tablet_;
    std::map<std::string, Image> loaded_;
    std::size_t misses_ = 0;
    std::vector<std::string> missedNames_;
    std::string lastError_;
};

} // namespace Platform::UI
