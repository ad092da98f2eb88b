/*
 * Finds and claims file names without replacing what already has them. CreateUniqueFile claims a
 * name by creating the file, while FreePathFor only looks, so its answer can be out of date at
 * once; MoveWithoutReplacing therefore treats it as a guess and asks again when the name turns out
 * to be taken.
 */
#include "MTK/PhoneAudioDecoder/UniqueFileNames.h"

#include "MTK/Nxux/NXPathHelpers.h"

#include <cerrno>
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
    // mkstemps writes the random characters into the buffer, hence the writable copy, and needs
    // the suffix length to find the six X's before it.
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
    // symlink_status does not follow links, so a dangling link also counts as taken.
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

std::string MoveWithoutReplacing(const std::string& file, const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    // Each round looks again from the first name; the limit ends a race that keeps being lost.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string target = FreePathFor(folder, name);
        // A hard link is made only where no name is: taken meanwhile, the next one is tried.
        if (::link(file.c_str(), target.c_str()) == 0) {
            ::unlink(file.c_str());
            return target;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EXDEV && errno != EPERM)
            return {};
        // Another file system: a copy that refuses an existing target.
        std::error_code error;
        if (fs::copy_file(file, target, fs::copy_options::none, error)) {
            fs::remove(file, error);
            return target;
        }
        // Nothing at the target means the copy failed for another reason than a taken name.
        if (!fs::exists(fs::symlink_status(target, error)))
            return {};
    }
    return {};
}

} // namespace UniqueFileNames
