/*
 * Turns float channel vectors into song files for the converter to read, and turns its output back
 * into numbers a test can compare. The two song writers return false on failure, for the test to
 * assert on. ReadWav has no such result: a file too short for a header comes back with default
 * fields, so canonical has to be checked as well.
 */
#pragma once
// Songs the import tests make for themselves with the project's own writers: 16-bit WAV
// files, and MP3 or M4A files through the FFmpeg encoder; and a reader of the canonical
// 44-byte WAV files the converter writes.

#include "Application/Sources/Player/gpoAudioFile.h"
#include "MTK/LAF/LAF_FFmpegFileEncoder.h"
#include "Support/Signals.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ImportTest {

// One vector a channel (one or two), equal lengths.
inline bool WriteWav(const std::filesystem::path& path, const std::vector<std::vector<float>>& channels)
{
    // There must be at least one channel, and the first sets the frame count. A mono song still
    // gets a valid second pointer, to a copy of the first channel. With no frames Write is skipped
    // and the song is simply empty.
    gpoAudioFile file;
    if (!file.OpenWrite(path.c_str(), static_cast<int>(channels.size())))
        return false;
    std::vector<float> left = channels[0], right = channels.size() > 1 ? channels[1] : channels[0];
    gpoAudioData block;
    block.data[0] = left.data();
    block.data[1] = right.data();
    block.frames = static_cast<int32_t>(left.size());
    block.channels = static_cast<int32_t>(channels.size());
    const bool written = left.empty() || file.Write(block) == 1;
    file.Close();
    return written;
}

inline bool WriteCompressed(const std::filesystem::path& path, LAF::FFmpegFileEncoder::Format format, int rate,
                            const std::vector<std::vector<float>>& channels, const std::string& title = {})
{
    LAF::FFmpegFileEncoder encoder;
    int status = 0;
    const int count = static_cast<int>(channels.size());
    if (!encoder.Open(path.string(), format, count, rate, 0, status, title))
        return false;
    std::vector<int16_t> interleaved;
    // Samples go out frame by frame: left, right, left, right. The cast drops the fraction, so 0.5
    // becomes 16383, and input has to stay within -1 to 1 to fit 16 bits.
    for (std::size_t i = 0; i < channels[0].size(); ++i)
        for (const auto& channel : channels)
            interleaved.push_back(static_cast<int16_t>(channel[i] * 32767.0f));
    return encoder.Write(interleaved.data(), static_cast<int>(channels[0].size())) && encoder.Finish();
}

struct Wav {
    bool canonical = false; // "RIFF", "WAVE", a 16-byte "fmt " chunk, "data" at byte 36
    int channels = 0;
    int rate = 0;
    int bits = 0;
    uint32_t dataBytes = 0;
    std::size_t fileBytes = 0;
    std::vector<float> left; // the first channel
};

inline Wav ReadWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    wav.fileBytes = bytes.size();
    // The header fields below reach up to byte 43, so a shorter or missing file returns with just
    // fileBytes set.
    if (bytes.size() < 44)
        return wav;
    auto u16 = [&](std::size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The RIFF size leaves out the file's first 8 bytes: a file of 80044 bytes must state 80036.
    wav.canonical = std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) == 0 &&
                    u32(16) == 16 && std::memcmp(bytes.data() + 36, "data", 4) == 0 && u32(4) == bytes.size() - 8;
    wav.channels = static_cast<int>(u16(22));
    wav.rate = static_cast<int>(u32(24));
    wav.bits = static_cast<int>(u16(34));
    wav.dataBytes = u32(40);
    // Two bytes a sample holds for 16-bit files. Zero channels would make the step zero and the
    // loop endless, hence the test on frameBytes; an incomplete last frame is dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(wav.channels) * 2;
    for (std::size_t at = 44; frameBytes > 0 && at + frameBytes <= bytes.size(); at += frameBytes)
        wav.left.push_back(static_cast<float>(static_cast<int16_t>(u16(at))) / 32767.0f);
    return wav;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // a converter opens the file. Older content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace ImportTest
