#pragma once
// Where the interface finds its images and layouts: first the generated root (the artwork
// and gear-panel layouts painted at build time), then the shipped resources. The generated
// root is TONEWELL_GENERATED_RESOURCES when set, else the build tree's.

#include <filesystem>
#include <vector>

namespace Platform::UI {

std::filesystem::path generatedResources();
// Generated images, then the shipped resources and their images folder.
std::vector<std::filesystem::path> imageFolders(const std::filesystem::path& shipped);
// Generated layouts, then the shipped layouts.
std::vector<std::filesystem::path> layoutFolders(const std::filesystem::path& shipped);

} // namespace Platform::UI
