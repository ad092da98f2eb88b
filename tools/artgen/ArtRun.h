#pragma once
// Paints every entry of the manifest and panels-art.json into one folder as NAME@2x.png,
// on several threads. Input is checked whole before anything is painted, so bad input
// leaves the earlier outputs untouched; each image is written atomically.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ArtGen {

struct RunReport {
    std::size_t images = 0;
    std::uintmax_t bytes = 0;
    double seconds = 0;
};

// Raises a GeneratorError for bad input and std::runtime_error when a write fails.
RunReport runArt(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& folder, unsigned jobs);

} // namespace ArtGen
