/*
 * Opens a path and judges the open descriptor, so the file that was checked is the one that is
 * read. OpenRegular does this for both public operations: ReadRegularFile then reads the contents,
 * while RegularFileProblem just compares the size and closes. Each failure puts its explanation in
 * a phrase that callers can show.
 */
#include "Platform/Folders/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

std::string SizeText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    // Whole megabytes are shortened: 16777216 gives "16 MB", while 1000 gives "1000 bytes".
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB" : std::to_string(bytes) + " bytes";
}

// An open descriptor of a regular file, or -1 with the reason (errno kept for Missing).
int OpenRegular(const std::filesystem::path& path, std::string& reason, bool& missing, off_t* size = nullptr)
{
    missing = false;
    // With O_NONBLOCK, opening a FIFO that has no writer returns at once, so fstat gets the chance
    // to refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        missing = errno == ENOENT;
        reason = std::strerror(errno);
        return -1;
    }
    // Zeroed so that a failing fstat leaves mode 0, for which NotRegularReason gives its general
    // last phrase.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = NotRegularReason(info.st_mode);
        ::close(fd);
        return -1;
    }
    if (size)
        *size = info.st_size;
    return fd;
}

} // namespace

std::string NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    if (S_ISFIFO(mode))
        return "it is a FIFO";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is not a regular file";
}

RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t limit, std::string& text, std::string& reason)
{
    text.clear();
    bool missing = false;
    const int fd = OpenRegular(path, reason, missing);
    if (fd < 0)
        return missing ? RegularFileRead::Missing : RegularFileRead::Refused;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            ::close(fd);
            return RegularFileRead::Refused;
        }
        if (got == 0)
            break;
        // Tested before appending, so text never grows past the limit, and a file of exactly limit
        // bytes is accepted. Counting the bytes that arrive also covers a file that grows while it
        // is read.
        if (text.size() + static_cast<size_t>(got) > limit) {
            reason = "it is larger than " + SizeText(limit);
            text.clear();
            ::close(fd);
            return RegularFileRead::Refused;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return RegularFileRead::Read;
}

// No size can exceed UINTMAX_MAX, so the size test never refuses here.
std::string RegularFileProblem(const std::filesystem::path& path) { return RegularFileProblem(path, UINTMAX_MAX); }

std::string RegularFileProblem(const std::filesystem::path& path, std::uintmax_t limit)
{
    std::string reason;
    bool missing = false;
    off_t size = 0;
    const int fd = OpenRegular(path, reason, missing, &size);
    if (fd < 0)
        return reason;
    ::close(fd);
    if (static_cast<std::uintmax_t>(size) > limit)
        return "it is larger than " + SizeText(limit);
    return {};
}

} // namespace Platform
