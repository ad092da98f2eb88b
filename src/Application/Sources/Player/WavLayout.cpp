/*
 * Reads and builds the headers of the WAV files the player handles. ReadWavLayout checks the fixed
 * fields of the first 44 bytes, finds the data chunk, and trims its declared size to what the file
 * really holds. MakeWavHeader writes the same fields at the same offsets, so a header it makes for
 * one or two channels passes those checks once at least one whole frame follows it.
 */
#include "Application/Sources/Player/WavLayout.h"

#include <cstring>

namespace {
constexpr uint32_t kSampleRate = 44100;

// The top byte is widened before the shift, because a value of 128 or more moved up 24 bits does
// not fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xff);
    p[1] = static_cast<uint8_t>(v >> 8);
}

bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::optional<uint64_t> FileSize(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return std::nullopt;
    const long size = std::ftell(file);
    if (size < 0)
        return std::nullopt;
    return static_cast<uint64_t>(size);
}
} // namespace

std::optional<WavLayout> ReadWavLayout(std::FILE* file)
{
    if (!file)
        return std::nullopt;
    const auto size = FileSize(file);
    uint8_t h[44];
    // A file shorter than 44 bytes is refused here, so the field checks below read only bytes that
    // were filled.
    if (!size || std::fseek(file, 0, SEEK_SET) != 0 || std::fread(h, 1, sizeof h, file) != sizeof h)
        return std::nullopt;
    if (!Tag(h, "RIFF") || !Tag(h + 8, "WAVE") || !Tag(h + 12, "fmt ") || Le32(h + 16) != 16)
        return std::nullopt;
    const int channels = Le16(h + 22);
    if (Le16(h + 20) != 1 || (channels != 1 && channels != 2) || Le32(h + 24) != kSampleRate || Le16(h + 34) != 16)
        return std::nullopt;

    uint64_t dataOffset = 44;
    // The field at 40 is the size of whichever chunk starts at 36: the data itself, or the chunk
    // to be skipped.
    uint64_t dataBytes = Le32(h + 40);
    if (!Tag(h + 36, "data")) {
        // One chunk (a "LIST" of tags, say) may stand between the format and the data;
        // chunks of odd size carry a pad byte.
        const uint64_t skipped = (static_cast<uint64_t>(Le32(h + 40)) + 1) & ~uint64_t{1};
        // A 27-byte chunk is padded to 28, so the next chunk header starts at 72 and its samples
        // at 80.
        const uint64_t next = 44 + skipped;
        uint8_t chunk[8];
        if (next + 8 > *size || std::fseek(file, static_cast<long>(next), SEEK_SET) != 0 ||
            std::fread(chunk, 1, sizeof chunk, file) != sizeof chunk || !Tag(chunk, "data"))
            return std::nullopt;
        dataOffset = next + 8;
        dataBytes = Le32(chunk + 4);
    }
    // This must come before the subtraction below, which is unsigned and would wrap to a huge
    // size.
    if (dataOffset > *size)
        return std::nullopt;
    if (dataBytes > *size - dataOffset)
        dataBytes = *size - dataOffset;
    // The division drops a partial last frame: 10 bytes of stereo give 2 frames.
    const uint64_t frames = dataBytes / (2u * static_cast<uint64_t>(channels));
    if (frames == 0)
        return std::nullopt;
    return WavLayout{channels, dataOffset, frames};
}

void MakeWavHeader(uint8_t (&h)[44], int channels, uint32_t frames)
{
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2u;
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes, hence 36 of the 44. For 1000 stereo frames the
    // data takes 4000 bytes and this field holds 4036.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<uint16_t>(channels));
    Put32(h + 24, kSampleRate);
    Put32(h + 28, static_cast<uint32_t>(channels) * kSampleRate * 2u);
    Put16(h + 32, static_cast<uint16_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}
