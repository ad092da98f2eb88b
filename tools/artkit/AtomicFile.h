#pragma once
// Writes a file whole or not at all: into a temporary file beside it, then renamed over it,
// so a stopped run never leaves half a file under the final name.

#include <filesystem>
#include <functional>
#include <string>

namespace ArtKit {

// The writer fills the temporary path it is given and says whether it succeeded.
bool writeAtomically(const std::filesystem::path& file, const std::function<bool(const std::filesystem::path&)>& writer,
                     std::string* error = nullptr);
bool writeTextAtomically(const std::filesystem::path& file, const std::string& text, std::string* error = nullptr);

} // namespace ArtKit
