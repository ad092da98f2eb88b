/*
 * Builds WAV files in memory and on disk, and reads their bytes back. WavFile writes the header
 * fields from a WavShape without checking them against the samples, so a header can contradict its
 * data. Marker and MarkedSamples supply samples that can be computed again from frame and channel,
 * which lets a test name the exact frame it hears.
 */
#pragma once
// WAV files built byte by byte, so that a test can make exactly the header it needs,
// honest or not.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace PlayerTest {

struct WavShape {
    int channels = 1;
    uint32_t rate = 44100;
    // Changes the header only; samples are written as 16 bits whatever it says.
    int bits = 16;
    int format = 1;
    std::vector<std::string> chunksBeforeData; // tags of small chunks between "fmt " and "data"
    int64_t declaredDataBytes = -1;            // -1: the true size
};

inline void Put(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    // Lowest byte first on any host: 0x1234 in 2 bytes gives 0x34, 0x12. bytes may be at most 4,
    // the width of v.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& out, const std::string& tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// Interleaved 16-bit samples after a header of that shape.
inline std::vector<uint8_t> WavFile(const WavShape& shape, const std::vector<int16_t>& samples)
{
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put(out, 0, 4); // patched below
    PutTag(out, "WAVEfmt ");
    // The size of the "fmt " body that follows: 2 + 2 + 4 + 4 + 2 + 2.
    Put(out, 16, 4);
    Put(out, static_cast<uint32_t>(shape.format), 2);
    Put(out, static_cast<uint32_t>(shape.channels), 2);
    Put(out, shape.rate, 4);
    Put(out, shape.rate * static_cast<uint32_t>(shape.channels * shape.bits / 8), 4);
    Put(out, static_cast<uint32_t>(shape.channels * shape.bits / 8), 2);
    Put(out, static_cast<uint32_t>(shape.bits), 2);
    for (const auto& tag : shape.chunksBeforeData) {
        PutTag(out, tag);
        // With a four-letter tag each extra chunk takes 12 bytes, so one of them moves the samples
        // from offset 44 to 56.
        Put(out, 4, 4);
        PutTag(out, "INFO");
    }
    PutTag(out, "data");
    Put(out, shape.declaredDataBytes < 0 ? bytes : static_cast<uint32_t>(shape.declaredDataBytes), 4);
    for (int16_t s : samples)
        Put(out, static_cast<uint16_t>(s), 2);
    // Counts the real bytes after the first 8, so it stays true even when the declared data size
    // is not: 44 of header and 4 of samples give 40.
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (std::size_t i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t Le(const std::vector<uint8_t>& b, std::size_t at, int bytes)
{
    // The reverse of Put; at + bytes must lie within b, as nothing checks it.
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

// A recognisable sample for every frame and channel.
inline int16_t Marker(uint64_t frame, int channel)
{
    // The remainder keeps values from 0 to 29,999, inside int16_t. Frame 4,200 gives 29,400 on the
    // left and 30,400 % 30,000 = 400 on the right. Frame 0 on the left is 0, the same as silence.
    return static_cast<int16_t>((frame * 7 + static_cast<uint64_t>(channel) * 1000) % 30000);
}

inline std::vector<int16_t> MarkedSamples(uint64_t frames, int channels)
{
    std::vector<int16_t> s;
    for (uint64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s.push_back(Marker(f, c));
    return s;
}

} // namespace PlayerTest
