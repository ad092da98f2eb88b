#pragma once
// Writes planar float channels as a WAV file into an offline output file, in the form every
// reader takes without a warning: 16- or 24-bit integer PCM with the 16-byte `fmt ` chunk,
// or 32-bit IEEE float with the 18-byte non-PCM `fmt ` chunk (its cbSize 0) followed by a
// `fact` chunk holding the frame count. Integer samples are limited to ±1 and rounded;
// float samples are written as they are. The header is written first and completed by
// Finish, when the lengths are known; samples reach the file in pieces of a few hundred
// kilobytes (a failed write is told by the call that makes it), and Finish writes the rest.

#include "MTK/AudioIO/OfflineOutputFile.h"

#include <cstdint>
#include <string>
#include <vector>

class WavFileWriter {
public:
    WavFileWriter(OfflineOutputFile& file, int sampleRate, int channels, int bitsPerSample);

    bool Begin();
    bool Write(const float* const* channels, int frames);
    bool Finish();

    // Why the last call failed.
    const std::string& Error() const { return error_; }

private:
    std::vector<uint8_t> Header() const;
    size_t HeaderSize() const;
    uint64_t DataBytes() const { return frames_ * static_cast<uint64_t>(channels_) * static_cast<uint64_t>(bits_ / 8); }
    bool Fail(std::string reason);
    // Writes the samples encoded since the last flush.
    bool Flush();

    OfflineOutputFile& file_;
    int rate_, channels_, bits_;
    uint64_t frames_ = 0;
    // Encoded samples not yet written.
    std::vector<uint8_t> block_;
    std::string error_;
};
