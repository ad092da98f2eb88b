#pragma once
// Where the build put the generated art and layouts, and the generator programs.

#include "Platform/UI/Drawing/ResourceRoots.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ArtTest {

// The generated root the interface itself reads (TONEWELL_GENERATED_RESOURCES or this build's).
inline std::filesystem::path generated() { return Platform::UI::generatedResources(); }
inline std::filesystem::path sourceResources() { return TONEWELL_SOURCE_RESOURCES; }

inline std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace ArtTest
