/*
 * Collects an upload in a temporary file and publishes it under a free name through a hard link.
 * keepAs closes the file before linking it, and the destructor then removes the temporary name,
 * which leaves the linked song in place. Once closed, the descriptor is -1 and both write and
 * keepAs fail.
 */
#include "libWebServerCode/Sources/StoredUpload.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "Song.mp3", "Song 2.mp3", "Song 3.mp3", ...
fs::path Candidate(const std::string& name, int n)
{
    if (n == 1)
        return name;
    const fs::path plain(name);
    return plain.stem().string() + " " + std::to_string(n) + plain.extension().string();
}

} // namespace

StoredUpload::StoredUpload(const fs::path& folder) : folder_(folder)
{
    // mkostemp fills in the X characters in place, so the pattern then holds the real path. It is
    // kept only on success; otherwise the destructor has nothing to remove.
    std::string pattern = (folder / ".upload-XXXXXX").string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0)
        temporary_ = pattern;
}

StoredUpload::~StoredUpload()
{
    close();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool StoredUpload::write(const char* data, std::size_t size)
{
    while (size > 0 && fd_ >= 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may take only part of the data, so the loop goes on with the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return fd_ >= 0;
}

bool StoredUpload::close()
{
    if (fd_ < 0)
        return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

std::string StoredUpload::keepAs(const std::string& name)
{
    if (!close())
        return {};
    // A hard link fails when the name exists, so no other upload's file is ever replaced.
    for (int n = 1; n < 10000; ++n) {
        const fs::path target = folder_ / Candidate(name, n);
        if (::link(temporary_.c_str(), target.c_str()) == 0)
            return target.string();
        if (errno != EEXIST)
            return {};
    }
    return {};
}
