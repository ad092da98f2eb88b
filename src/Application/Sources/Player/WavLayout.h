#pragma once
// The layout of a WAV file the song player reads directly: 16-bit PCM, one or two channels
// at 44,100 Hz, a 16-byte format chunk, at most one other chunk before the data. The header
// is checked against the file itself: the data runs to the declared size or the file's end,
// whichever comes first, in whole frames. Anything else (other formats, rates or depths,
// a data offset beyond the file, no frames at all) is refused, to be decoded first.

#include <cstdint>
#include <cstdio>
#include <optional>

struct WavLayout {
    int channels = 0;
    uint64_t dataOffset = 0;
    uint64_t frames = 0;
};

// Reads the header of an open file; the file position afterwards is unspecified.
std::optional<WavLayout> ReadWavLayout(std::FILE* file);

// The canonical 44-byte header of a 16-bit 44,100 Hz file of that many frames.
void MakeWavHeader(uint8_t (&header)[44], int channels, uint32_t frames);
