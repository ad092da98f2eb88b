/*
 * Walks a zip archive entry by entry and writes each into the target folder. An entry's name is
 * split and checked first, then its folders are made one level at a time, and only then is its
 * file opened and filled. A refused or failed entry does not stop the walk: the rest is still
 * unpacked, and the result is marked incomplete at the end.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumGrooveArchive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "MTK/Nxux/NXPathHelpers.h"
#include "Platform/Folders/RegularFile.h"

namespace {

namespace fs = std::filesystem;

// The shipped grooves take a few megabytes; a gigabyte is no groove archive.
constexpr std::uintmax_t kLargestArchiveBytes = std::uintmax_t{1} << 30;

constexpr unsigned kUnixHost = 3;

// The entry's components when every one is a plain name; none otherwise.
std::optional<std::vector<std::string>> PlainComponents(const std::string& entry, bool& isFolder)
{
    // Zip marks a folder entry by a trailing slash; it is cut off here so that it does not count
    // as an empty last component.
    isFolder = !entry.empty() && entry.back() == '/';
    const std::string body = isFolder ? entry.substr(0, entry.size() - 1) : entry;
    if (body.empty() || body.front() == '/')
        return std::nullopt;
    std::vector<std::string> components;
    size_t begin = 0;
    // Uses <= so that an empty component at the very end is seen too: "a//" leaves "a/" of size 2,
    // and the round with begin 2 yields "", which is refused.
    while (begin <= body.size()) {
        const size_t end = std::min(body.find('/', begin), body.size());
        std::string component = body.substr(begin, end - begin);
        if (!NXPath::isPlainFileName(component))
            return std::nullopt;
        components.push_back(std::move(component));
        begin = end + 1;
    }
    return components;
}

bool IsLink(const unz_file_info64& info)
{
    // The high byte of the version field names the system that made the entry. Only for Unix do
    // the upper 16 bits of the external attributes hold a file mode, so the link test is made for
    // that host alone.
    return (info.version >> 8) == kUnixHost && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// Walks down from the folder, creating what is missing; never through a link or a file.
bool MakeFolders(const fs::path& folder, const std::vector<std::string>& components, size_t count, fs::path& made)
{
    made = folder;
    for (size_t i = 0; i < count; ++i) {
        made /= components[i];
        std::error_code error;
        // symlink_status looks at the name itself; plain status would follow a link and report its
        // target as a folder.
        const auto status = fs::symlink_status(made, error);
        if (fs::is_symlink(status))
            return false;
        if (fs::exists(status)) {
            if (!fs::is_directory(status))
                return false;
            continue;
        }
        if (!fs::create_directory(made, error))
            return false;
    }
    return true;
}

// The current entry into a file at path; false when it is not written whole and right.
bool WriteEntry(unzFile zip, const fs::path& path)
{
    // MakeFolders has checked the folders above, and O_NOFOLLOW covers the last component: a link
    // under this name makes the open fail instead of being written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = unzOpenCurrentFile(zip) == UNZ_OK;
    if (ok) {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (got < 0)
                ok = false;
            if (got <= 0)
                break;
            // A short write, as on a full disk, counts as a failure and is not resumed.
            ok = ::write(fd, buffer.data(), static_cast<size_t>(got)) == got;
            if (!ok)
                break;
        }
        // Also where a damaged entry shows: its checksum does not match.
        ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    }
    // close stands before && so that the descriptor is released even after an earlier failure, and
    // an error it reports still spoils the result.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace

ZipExtraction ExtractZipArchive(const fs::path& archive, const fs::path& folder)
{
    ZipExtraction result;
    // Opened only as a plain file: a FIFO in its place would block the start.
    if (const std::string problem = Platform::RegularFileProblem(archive, kLargestArchiveBytes); !problem.empty()) {
        result.error = "cannot open " + archive.string() + ": " + problem;
        return result;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) {
        result.error = "cannot open " + archive.string();
        return result;
    }
    result.opened = true;
    bool written = true;
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[4096];
        // A name of 4096 bytes or more does not fit with its terminator, so the entry is skipped
        // rather than written under a cut name.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof name) {
            written = false;
            continue;
        }
        const std::string entry(name, info.size_filename);
        bool isFolder = false;
        const auto components = PlainComponents(entry, isFolder);
        fs::path target;
        // For "Rock/a.m4a" only the first of two components is made as a folder and target ends
        // there; for "Rock/" the single component is made and nothing is left to write.
        const bool safe = components && !IsLink(info) &&
                          MakeFolders(folder, *components, components->size() - (isFolder ? 0 : 1), target);
        if (!safe) {
            result.refused.push_back(entry);
            continue;
        }
        if (!isFolder && !WriteEntry(zip, target / components->back())) {
            written = false;
            result.error = "cannot unpack " + entry;
        }
    }
    // The walk ends well only with the end-of-list code; another status means the directory of the
    // archive could not be read further.
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        written = false;
        result.error = "damaged archive " + archive.string();
    }
    unzClose(zip);
    // A refusal is reported only when no unpacking or damage error has been noted already.
    if (!result.refused.empty() && result.error.empty())
        result.error = "refused entry " + result.refused.front();
    result.complete = written && result.refused.empty();
    return result;
}
