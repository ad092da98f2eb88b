/*
 * Unpacks a zip archive below a folder while holding it to limits on archive size, entry count and
 * unpacked bytes. ExtractZipArchive walks the entries once: PlainComponents splits the name,
 * IsLink and MakeFolders can turn the entry down, and WriteEntry copies the data. A refused entry
 * is listed and skipped and the walk goes on, while passing a limit ends it. What was unpacked
 * before that point stays on disk, so callers must look at complete and not only at opened.
 */
#include "MTK/Nxux/NXZipArchive.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "MTK/Nxux/NXPathHelpers.h"
#include "Platform/Folders/RegularFile.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kUnixHost = 3;

// Also serves as a signal: ExtractZipArchive compares WriteEntry's result with this text to know
// that the whole walk must end.
constexpr const char* kPastUnpackedLimit = "the archive unpacks to more than its limit";

// The entry's components when every one is a plain name; none otherwise.
std::optional<std::vector<std::string>> PlainComponents(const std::string& entry, bool& isFolder)
{
    isFolder = !entry.empty() && entry.back() == '/';
    const std::string body = isFolder ? entry.substr(0, entry.size() - 1) : entry;
    if (body.empty() || body.front() == '/')
        return std::nullopt;
    std::vector<std::string> components;
    size_t begin = 0;
    // begin may equal the size, so that an empty last component is still seen and refused: "a//"
    // has the body "a/", which gives "a" and then "". For "a/b" the ends are 1 and 3, and begin =
    // 4 closes the loop.
    while (begin <= body.size()) {
        const size_t end = std::min(body.find('/', begin), body.size());
        std::string component = body.substr(begin, end - begin);
        // Refuses "..", so joined components cannot climb out of the folder.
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
    // the upper 16 bits of the external attributes hold a file mode, so entries from other systems
    // are not tested by it.
    return (info.version >> 8) == kUnixHost && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// Walks down from the folder, creating what is missing; never through a link or a file.
// Why it stopped, or nothing when every folder is there.
std::string MakeFolders(const fs::path& folder, const std::vector<std::string>& components, size_t count,
                        fs::path& made)
{
    // With count 0, as for a file at the archive's top level, this is the result: the folder
    // itself, unchecked.
    made = folder;
    for (size_t i = 0; i < count; ++i) {
        made /= components[i];
        std::error_code error;
        // symlink_status describes the link and not what it points to; a plain status call would
        // let a link to a folder pass as a folder. If the status cannot be read, nothing seems to
        // exist, and create_directory then reports the error.
        const auto status = fs::symlink_status(made, error);
        if (fs::is_symlink(status))
            return "its folder " + components[i] + " is a link";
        if (fs::exists(status)) {
            if (!fs::is_directory(status))
                return "its folder " + components[i] + " is a file";
            continue;
        }
        if (!fs::create_directory(made, error))
            return "cannot make its folder: " + error.message();
    }
    return {};
}

// The current entry into a file at path, counting its bytes against `budget` (what the
// archive may still unpack). Why the entry could not be written whole, or nothing.
std::string WriteEntry(unzFile zip, const fs::path& path, std::uintmax_t& budget)
{
    // MakeFolders checks only the folders, so O_NOFOLLOW covers the last component: the open fails
    // if a link stands there. An existing file is emptied and overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    bool ok = unzOpenCurrentFile(zip) == UNZ_OK;
    if (ok) {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (got < 0)
                ok = false;
            if (got <= 0)
                break;
            // Counts the bytes really unpacked, not the size the entry claims, and does so before
            // writing. With 100 KiB left, a full 64 KiB buffer is written and leaves 36; a second
            // full one is over and is not written.
            if (static_cast<std::uintmax_t>(got) > budget) {
                ::close(fd);
                unzCloseCurrentFile(zip);
                return kPastUnpackedLimit;
            }
            budget -= static_cast<std::uintmax_t>(got);
            ok = ::write(fd, buffer.data(), static_cast<size_t>(got)) == got;
            if (!ok)
                break;
        }
        // Also where a damaged entry shows: its checksum does not match.
        ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
    }
    // close stands left of the && so that it runs even after a failure; its own error counts too,
    // as a write may be reported only then.
    ok = ::close(fd) == 0 && ok;
    return ok ? std::string() : "damaged or not written whole";
}

} // namespace

ZipExtraction ExtractZipArchive(const fs::path& archive, const fs::path& folder, const ZipLimits& limits)
{
    ZipExtraction result;
    // Opened only as a plain file: a FIFO in its place would block the start.
    if (const std::string problem = Platform::RegularFileProblem(archive, limits.archiveBytes); !problem.empty()) {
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
    // Set before any entry is read, so a damaged archive can be opened and still not complete.
    result.opened = true;
    bool written = true;
    std::string firstRefusal;
    std::uintmax_t budget = limits.unpackedBytes;
    std::size_t entries = 0;
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        // The count goes up first: a limit of 2 lets two entries through and stops at the third.
        if (++entries > limits.entries) {
            written = false;
            result.error = "the archive holds more than " + std::to_string(limits.entries) + " entries";
            // Marks the end as a regular one; otherwise the check after the loop would replace
            // this message with "damaged archive".
            status = UNZ_END_OF_LIST_OF_FILE;
            break;
        }
        unz_file_info64 info{};
        char name[4096];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            written = false;
            continue;
        }
        // A name that fills the buffer may be cut and lack its terminator, so it is not used or
        // listed in refused; clearing written keeps the result from counting as complete.
        if (info.size_filename >= sizeof name) {
            written = false;
            if (firstRefusal.empty())
                firstRefusal =
                    "refused an entry whose name is longer than " + std::to_string(sizeof name - 1) + " bytes";
            continue;
        }
        // Built with its length, so a NUL inside the name is kept and PlainComponents refuses it,
        // where a C string would end there.
        const std::string entry(name, info.size_filename);
        bool isFolder = false;
        const auto components = PlainComponents(entry, isFolder);
        fs::path target;
        // A folder entry makes all its components, a file entry all but the last: "a/b.txt" makes
        // "a" and leaves it in target. A link is refused before any folder is made for it.
        std::string why;
        if (!components)
            why = "not a plain path inside the archive";
        else if (IsLink(info))
            why = "a link";
        else
            why = MakeFolders(folder, *components, components->size() - (isFolder ? 0 : 1), target);
        if (!why.empty()) {
            result.refused.push_back(entry);
            if (firstRefusal.empty())
                firstRefusal = "refused entry " + entry + ": " + why;
            continue;
        }
        if (!isFolder)
            if (const std::string failed = WriteEntry(zip, target / components->back(), budget); !failed.empty()) {
                written = false;
                result.error = "cannot unpack " + entry + ": " + failed;
                if (failed == kPastUnpackedLimit) {
                    status = UNZ_END_OF_LIST_OF_FILE;
                    break;
                }
            }
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        written = false;
        result.error = "damaged archive " + archive.string();
    }
    unzClose(zip);
    // A limit or write error takes precedence over a refusal in the message.
    if (!firstRefusal.empty() && result.error.empty())
        result.error = firstRefusal;
    result.complete = written && result.refused.empty();
    return result;
}
