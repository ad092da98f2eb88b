/*
 * Maps a whole regular file for reading and releases it on destruction or before the next
 * openPath, which ends the life of pointers taken from data(). The static mapFilePath does the
 * system calls and owns nothing: whoever calls it directly must unmap the result.
 */
#include "MTK/Nxux/NXMemoryMappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

NXMemoryMappedFile::~NXMemoryMappedFile() { unmap(); }

void NXMemoryMappedFile::unmap()
{
    if (data_ != nullptr)
        ::munmap(const_cast<void*>(data_), length_);
    data_ = nullptr;
    length_ = 0;
}

int NXMemoryMappedFile::mapFilePath(const std::string& path, const void*& data, size_t& length)
{
    data = nullptr;
    length = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    int result = 0;
    if (::fstat(fd, &info) != 0) {
        result = errno;
    } else if (info.st_size <= 0 || !S_ISREG(info.st_mode)) {
        // mmap refuses a length of zero, and only regular files are accepted, so both cases report
        // EINVAL.
        result = EINVAL;
    } else {
        // The mapping stays valid after the descriptor is closed below.
        void* mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            result = errno;
        } else {
            data = mapped;
            length = static_cast<size_t>(info.st_size);
        }
    }
    ::close(fd);
    return result;
}

bool NXMemoryMappedFile::openPath(const std::string& path)
{
    // Released first because mapFilePath overwrites both fields; after a failure the object is
    // empty.
    unmap();
    return mapFilePath(path, data_, length_) == 0;
}

std::unique_ptr<NXMemoryMappedFile> NXMemoryMappedFile::mappedFileWithPath(const std::string& path)
{
    auto file = std::make_unique<NXMemoryMappedFile>();
    if (!file->openPath(path))
        return nullptr;
    return file;
}
