/*
 * Cuts and joins "/"-separated paths as text, and asks the disk only to test for or remove files
 * and folders. The extension functions share one dot search, and the name functions cut after the
 * last "/", so folder part plus name gives back the path. The disk calls take an error code, so a
 * filesystem failure comes back as false and not as an exception.
 */
#include "MTK/Nxux/NXPathHelpers.h"

#include <filesystem>

namespace NXPath {
namespace fs = std::filesystem;

namespace {

// Position of the extension's "." in the file name part, or npos. A name that starts with
// "." (a hidden file) has no extension by that dot.
size_t ExtensionDot(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // In "a.b/c" the last dot is at 1 and the name starts at 4, so a folder's dot is not taken for
    // an extension.
    if (dot == std::string_view::npos || dot <= nameStart)
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string pathFileName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string pathFileExtension(std::string_view path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string pathWithoutExtension(std::string_view path)
{
    const size_t dot = ExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string pathReplaceExtension(std::string_view path, std::string_view extension)
{
    // Only the last extension goes: "a.tar.gz" with "zip" gives "a.tar.zip". Without one, the new
    // extension is simply added.
    return pathWithoutExtension(path) + "." + std::string(extension);
}

std::string pathWithoutFileName(std::string_view path)
{
    // "a/b.txt" has 7 characters and its name 5, which leaves "a/"; a path without "/" leaves "".
    return std::string(path.substr(0, path.size() - pathFileName(path).size()));
}

std::string pathReplaceName(std::string_view path, std::string_view name)
{
    return pathWithoutFileName(path) + std::string(name);
}

bool pathExists(std::string_view path)
{
    std::error_code error;
    return !path.empty() && fs::exists(fs::path(path), error);
}

bool pathRemove(std::string_view path)
{
    std::error_code error;
    return !path.empty() && fs::remove(fs::path(path), error);
}

bool pathIsFolder(std::string_view path) { return !path.empty() && path.back() == '/'; }

std::string pathWithoutFolderSeparator(std::string_view path)
{
    return std::string(pathIsFolder(path) ? path.substr(0, path.size() - 1) : path);
}

std::string pathMakeWithFolderSeparator(std::string_view path)
{
    return pathIsFolder(path) ? std::string(path) : std::string(path) + "/";
}

bool pathRemoveFolder(std::string_view path)
{
    if (!pathIsFolder(path))
        return false;
    std::error_code error;
    // The final "/" must go before the check: "link/" would resolve to the folder behind a link,
    // while "link" shows the link itself, which is then refused.
    const fs::path folder(pathWithoutFolderSeparator(path));
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return false;
    return fs::remove_all(folder, error) != static_cast<std::uintmax_t>(-1) && !error;
}

bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace NXPath
