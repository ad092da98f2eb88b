#pragma once
// An open audio file as its decoder delivers it: its own rate and length, two planar float
// channels (a mono file gives the same samples on both, a file with more channels its
// first two). The reader converts the rate to 44,100 Hz on top of this.

#include <cstdint>
#include <memory>
#include <string>

namespace LAF {

class DecodedFile {
public:
    virtual ~DecodedFile() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    // The title its tags give (MP3, M4A, FLAC); empty when none.
    virtual std::string Title() const { return {}; }
    // The length the file's header gives; Read ends earlier when the data does.
    virtual int64_t Frames() const = 0;
    // The next Read starts at frame (clamped to the length).
    virtual bool Seek(int64_t frame) = 0;
    // Up to frames frames into left and right; the count read (0 at the end), -1 on error.
    virtual int Read(float* left, float* right, int frames) = 0;
    // Room for reads of this many frames, so that Read allocates nothing.
    virtual void Reserve(int frames) = 0;
};

// Opens a regular file by what its bytes are, not by its name: WAV, AIFF and Ogg Vorbis
// with JUCE's readers; FLAC, MP3, raw AAC and M4A/MP4 with FFmpeg, each only through the
// one demuxer it is. Null with a reason when the file is missing, unknown or damaged.
std::unique_ptr<DecodedFile> OpenDecodedFile(const std::string& path, std::string& error);

} // namespace LAF
