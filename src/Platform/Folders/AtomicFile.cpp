/*
 * Writes through a temporary file in the destination's own folder, then renames it over the path.
 * The interruption callback is asked before opening, writing, flushing and renaming. A refusal
 * returns at once and, past the opening, leaves the temporary file behind, whereas a real failure
 * of write, fsync, close or rename unlinks it.
 */
#include "Platform/Folders/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace fs = std::filesystem;

namespace {

bool Proceed(const AtomicWriteInterruption& interruption, AtomicWriteStep step)
{
    return !interruption || interruption(step);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take fewer bytes than offered, so the view shrinks by what was taken and the
        // loop offers the rest.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, const AtomicWriteInterruption& interruption,
                         unsigned permissions)
{
    std::error_code error;
    // A bare name such as "a.txt" has no parent, so its temporary file starts as
    // "./.a.txt.XXXXXX".
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::create_directories(folder, error);

    if (!Proceed(interruption, AtomicWriteStep::Open))
        return false;
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;

    bool ok = true;
    if (!Proceed(interruption, AtomicWriteStep::Write)) {
        ::close(fd);
        return false;
    }
    if (!Proceed(interruption, AtomicWriteStep::Flush)) {
        // Cut in the middle of the data: half of it reached the temporary file.
        WriteAll(fd, bytes.substr(0, bytes.size() / 2));
        ::close(fd);
        return false;
    }
    // mkstemp creates 0600; a settings or document file is readable like any other file.
    ::fchmod(fd, static_cast<mode_t>(permissions));
    ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor is released, and its own error also
    // counts as failure.
    ok = (::close(fd) == 0) && ok;
    if (ok && !Proceed(interruption, AtomicWriteStep::Rename))
        return false;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Platform
