#include "MTK/PhoneAudioDecoder/UniqueFileNames.h"

#include "MTK/Nxux/NXPathHelpers.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace UniqueFileNames {

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix)
{
    std::string pattern = folder + "/" + prefix + "XXXXXX" + suffix;
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    const int descriptor = ::mkstemps(text.data(), static_cast<int>(suffix.size()));
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    return std::string(text.data());
}

std::string FreePathFor(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string first = folder + "/" + name;
    if (!fs::exists(fs::symlink_status(first, error)))
        return first;
    const std::string extension = NXPath::pathFileExtension(name);
    const std::string stem = NXPath::pathWithoutExtension(name);
    for (int n = 2;; ++n) {
        const std::string candidate =
            folder + "/" + stem + " " + std::to_string(n) + (extension.empty() ? "" : "." + extension);
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return candidate;
    }
}

} // namespace UniqueFileNames
