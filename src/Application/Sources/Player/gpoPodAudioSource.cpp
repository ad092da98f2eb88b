/*
 * Opens a 16-bit WAV file, maps it into memory and turns its samples into float frames on request.
 * Open checks the layout through a stdio handle, closes it, then maps the file by path and keeps
 * the address, data offset and frame count that CopyAudio reads from. Close must not run during
 * CopyAudio, since it removes the mapping.
 */
#include "Application/Sources/Player/gpoPodAudioSource.h"

#include "Application/Sources/Player/WavLayout.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int MapFile(const char* path, void** address, std::size_t* length)
{
    *address = nullptr;
    *length = 0;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close may overwrite errno, so the cause is kept first.
        const int error = errno;
        ::close(fd);
        return error;
    }
    if (info.st_size <= 0) {
        ::close(fd);
        return EINVAL;
    }
    void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // A mapping outlives its descriptor, so the file can be closed whether or not mmap succeeded.
    const int error = mapped == MAP_FAILED ? errno : 0;
    ::close(fd);
    if (error != 0)
        return error;
    *address = mapped;
    *length = static_cast<std::size_t>(info.st_size);
    return 0;
}

namespace {
float Sample(const uint8_t* p)
{
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))) / 32767.0);
}
} // namespace

int gpoPodAudioSource::Open(const char* path)
{
    Close();
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    const auto layout = ReadWavLayout(file);
    if (file)
        std::fclose(file);
    if (!layout)
        return 0;
    void* address = nullptr;
    std::size_t length = 0;
    if (MapFile(path, &address, &length) != 0)
        return 0;
    // The file may have changed between the check and the mapping: never read past it.
    const uint64_t available = length > layout->dataOffset
                                   ? (length - layout->dataOffset) / (2u * static_cast<unsigned>(layout->channels))
                                   : 0;
    if (available == 0) {
        ::munmap(address, length);
        return 0;
    }
    address_ = static_cast<const uint8_t*>(address);
    length_ = length;
    channels_ = layout->channels;
    dataOffset_ = layout->dataOffset;
    // With data at byte 44 of a 444-byte stereo file, 400 bytes at 4 a frame allow at most 100
    // frames, whatever the layout says.
    frames_ = std::min(layout->frames, available);
    return 1;
}

void gpoPodAudioSource::Close()
{
    if (address_)
        ::munmap(const_cast<uint8_t*>(address_), length_);
    // The empty address makes a second Close, such as the destructor's, do nothing.
    address_ = nullptr;
    length_ = 0;
    frames_ = 0;
}

int gpoPodAudioSource::CopyAudio(gpoAudioData& data)
{
    if (!address_)
        return 0;
    const uint64_t available = data.position < frames_ ? frames_ - data.position : 0;
    // With 1000 frames in the song, 256 asked for at 900 give n = 100 and leave 156 silent.
    const int n = static_cast<int>(std::min<uint64_t>(available, static_cast<uint64_t>(std::max(data.frames, 0))));
    if (n < data.frames)
        data.Silence();
    const uint8_t* p = address_ + dataOffset_ + data.position * 2u * static_cast<uint64_t>(channels_);
    if (channels_ == 2) {
        for (int i = 0; i < n; ++i, p += 4) {
            data.data[0][i] = Sample(p);
            if (data.channels > 1)
                data.data[1][i] = Sample(p + 2);
        }
    } else {
        for (int i = 0; i < n; ++i, p += 2)
            data.data[0][i] = Sample(p);
        // Copies the full request, not just n, so the silent tail reaches the second channel too.
        if (data.channels > 1)
            std::copy(data.data[0], data.data[0] + data.frames, data.data[1]);
    }
    return 1;
}
