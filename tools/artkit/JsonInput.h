#pragma once
// Reads a generator's JSON input, or raises a GeneratorError naming the file.

#include <nlohmann/json.hpp>

#include <filesystem>

namespace ArtKit {

nlohmann::json readJson(const std::filesystem::path& file);

} // namespace ArtKit
