#pragma once
// Which audio container a file is, read from its first bytes rather than its name: a FLAC
// or M4A file named ".wav" is still FLAC or M4A, and a text file named ".m4a" (a playlist,
// say) is no audio file at all.

#include <cstddef>
#include <string>

namespace LAF {

enum class ContainerKind {
    Unknown,
    Wav,  // RIFF or RF64 with WAVE
    Aiff, // FORM with AIFF or AIFC
    Ogg,
    Flac,
    Mp3,  // an ID3 tag or an MPEG audio frame
    Adts, // raw AAC
    Mp4,  // ISO base media (M4A, MP4)
};

ContainerKind ContainerKindOfBytes(const unsigned char* bytes, size_t count);
// Unknown when the file cannot be read.
ContainerKind ContainerKindOfFile(const std::string& path);

} // namespace LAF
