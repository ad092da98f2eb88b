/*
 * Writes a render's bytes into a uniquely named file in the destination's own folder, then renames
 * it into place. Open has to succeed before Write, WriteAt or Commit can do anything. Failures
 * after the path check go through Fail, which records the reason and then drops the descriptor and
 * the temporary, so further writes fail with EBADF until Open is called again. Stale files of
 * earlier runs are recognised purely by parsing their names, so the name built in Open and the
 * parser in TemporaryOwner have to agree.
 */
#include "MTK/AudioIO/OfflineOutputFile.h"

#include "Platform/Folders/LinkTarget.h"
#include "Platform/Folders/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".tonewell-";
constexpr const char* kSuffix = ".tmp";
constexpr size_t kRandomLength = 6; // the XXXXXX of mkstemps

// A bare name such as "out.wav" has an empty parent path, which stat and access could not look up.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Signal 0 delivers nothing and only tests for existence. EPERM means the process exists under
// another user, so ESRCH alone counts as gone.
bool ProcessRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

} // namespace

std::string OfflineOutputFile::RefusalReason(const std::string& outputPath, const std::string& inputPath)
{
    if (outputPath.empty())
        return "no file was named";
    const auto target = Platform::FinalLinkTarget(outputPath);
    if (!target)
        return "it is a link that leads nowhere (a loop)";
    const fs::path folder = FolderOf(*target);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? "the folder " + folder.string() + " does not exist"
                               : "the folder " + folder.string() + " cannot be reached (" + std::strerror(errno) + ")";
    if (!S_ISDIR(info.st_mode))
        return folder.string() + " is not a folder";
    // Creating the temporary and renaming it both need write and search permission on the folder,
    // whatever the old file's own permissions are.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "no file can be created in " + folder.string() + " (" + std::strerror(errno) + ")";
    if (::stat(target->c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Platform::NotRegularReason(info.st_mode);
    // Device and inode together identify a file, so a hard link or another spelling of the input's
    // path is caught too. An input that cannot be examined is not compared.
    struct stat input {};
    if (!inputPath.empty() && ::stat(inputPath.c_str(), &input) == 0 && input.st_dev == info.st_dev &&
        input.st_ino == info.st_ino)
        return "it is the input file";
    return {};
}

// Parses from the right, because the part before the marker is a free file name. In
// ".out.wav.tonewell-1234-aB3xYz.tmp" (33 characters) the dash is at 33 - 4 - 6 - 1 = 22, the
// marker starts at 8, and the digits between them give 1234.
pid_t OfflineOutputFile::TemporaryOwner(const std::string& name)
{
    const std::string marker = kMarker, suffix = kSuffix;
    // The minimum length also keeps the unsigned subtraction for the dash from wrapping.
    if (name.size() < 2 + marker.size() + 2 + kRandomLength + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const size_t dash = name.size() - suffix.size() - kRandomLength - 1;
    if (name[dash] != '-')
        return 0;
    const size_t at = name.rfind(marker, dash);
    if (at == std::string::npos || at == 0)
        return 0;
    const std::string digits = name.substr(at + marker.size(), dash - at - marker.size());
    // Nine digits at most keep the number within a 32-bit pid_t.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

void OfflineOutputFile::RemoveStaleTemporaries(const fs::path& folder)
{
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const pid_t owner = TemporaryOwner(it->path().filename().string());
        std::error_code ignored;
        // An owner of 0 must not reach ProcessRuns, since kill takes pid 0 as the caller's own
        // process group.
        if (owner > 0 && !ProcessRuns(owner) && it->is_regular_file(ignored))
            fs::remove(it->path(), ignored);
    }
}

OfflineOutputFile::OfflineOutputFile(WriteFault fault) : fault_(std::move(fault)) {}

OfflineOutputFile::~OfflineOutputFile() { Discard(); }

bool OfflineOutputFile::Open(const std::string& outputPath, const std::string& inputPath)
{
    Discard();
    error_ = RefusalReason(outputPath, inputPath);
    if (!error_.empty())
        return false;
    target_ = *Platform::FinalLinkTarget(outputPath);
    const fs::path folder = FolderOf(target_);
    RemoveStaleTemporaries(folder);

    // The temporary shares the target's folder because rename cannot cross file systems.
    std::string name =
        (folder / ("." + target_.filename().string() + kMarker + std::to_string(::getpid()) + "-XXXXXX" + kSuffix))
            .string();
    // The suffix length tells mkostemps where the X's end; it writes the chosen characters back
    // into name. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    fd_ = ::mkostemps(name.data(), static_cast<int>(std::strlen(kSuffix)), O_CLOEXEC);
    if (fd_ < 0)
        return Fail("no file can be created in " + folder.string(), errno);
    temporary_ = name;
    end_ = 0;
    // A replaced file keeps its permissions; a new one is readable like any other.
    struct stat old {};
    ::fchmod(fd_, ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    return true;
}

bool OfflineOutputFile::Write(const void* bytes, size_t size) { return WriteAt(end_, bytes, size); }

bool OfflineOutputFile::WriteAt(uint64_t offset, const void* bytes, size_t size)
{
    if (fd_ < 0)
        return Fail("writing failed", EBADF);
    if (const int injected = fault_ ? fault_(offset) : 0)
        return Fail("writing failed", injected);
    const char* data = static_cast<const char*>(bytes);
    uint64_t at = offset;
    // pwrite may take less than asked: if 600 of 1,000 bytes go out, the next pass writes the
    // other 400 from offset + 600.
    while (size > 0) {
        const ssize_t written = ::pwrite(fd_, data, size, static_cast<off_t>(at));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as a full disk; retrying it could loop forever.
        if (written <= 0)
            return Fail("writing failed", written < 0 ? errno : ENOSPC);
        data += written;
        at += static_cast<uint64_t>(written);
        size -= static_cast<size_t>(written);
    }
    // Rewriting earlier bytes, such as a header at offset 0, leaves the append position where it
    // was.
    end_ = std::max(end_, at);
    return true;
}

bool OfflineOutputFile::Commit()
{
    if (fd_ < 0)
        return Fail("writing failed", EBADF);
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd_) != 0)
        return Fail("writing failed", errno);
    const int closed = ::close(fd_);
    // Cleared before the result is checked, so that Discard, called by Fail, does not close the
    // same descriptor number twice.
    fd_ = -1;
    if (closed != 0)
        return Fail("writing failed", errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail("the finished file could not take its name", errno);
    temporary_.clear();
    return true;
}

// The error number comes in as an argument because the close and unlink in Discard may change
// errno.
bool OfflineOutputFile::Fail(const std::string& what, int error)
{
    error_ = what + ": " + std::strerror(error);
    Discard();
    return false;
}

void OfflineOutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}
