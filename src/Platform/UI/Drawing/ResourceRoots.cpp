/*
 * Builds the ordered folder lists for images and layouts, with the generated root ahead of the
 * shipped one when there is a generated root.
 */
#include "Platform/UI/Drawing/ResourceRoots.h"

#include <cstdlib>

namespace Platform::UI {

std::filesystem::path generatedResources()
{
    // A variable set to an empty string counts as unset and falls through to the built-in default,
    // or to an empty path.
    if (const char* root = std::getenv("TONEWELL_GENERATED_RESOURCES"); root && *root)
        return root;
#ifdef TONEWELL_GENERATED_RESOURCES_DEFAULT
    return TONEWELL_GENERATED_RESOURCES_DEFAULT;
#else
    return {};
#endif
}

std::vector<std::filesystem::path> imageFolders(const std::filesystem::path& shipped)
{
    std::vector<std::filesystem::path> folders;
    // An empty root is left out; joined with "images" it would become a path relative to the
    // working directory.
    if (const auto generated = generatedResources(); !generated.empty())
        folders.push_back(generated / "images");
    folders.push_back(shipped);
    folders.push_back(shipped / "images");
    return folders;
}

std::vector<std::filesystem::path> layoutFolders(const std::filesystem::path& shipped)
{
    std::vector<std::filesystem::path> folders;
    if (const auto generated = generatedResources(); !generated.empty())
        folders.push_back(generated / "layouts");
    folders.push_back(shipped / "layouts");
    return folders;
}

} // namespace Platform::UI
