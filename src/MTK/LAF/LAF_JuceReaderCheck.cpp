#include "MTK/LAF/LAF_JuceReaderCheck.h"

#include <algorithm>
#include <cstring>

namespace LAF {
namespace {

// JUCE reads a frame into a buffer of 5,760 bytes; more channels than fit are refused.
constexpr unsigned kMaxChannels = 256;
constexpr uint32_t kStreamedSize = 0xFFFFFFFFu;

uint32_t LittleEndian32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Where a RIFF file's data chunk starts and the size its header gives; false when the chunk
// walk finds no data chunk inside the file (a chunk claiming more than the file holds).
bool FindWavData(const juce::File& file, int64_t& start, uint32_t& size)
{
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return false;
    const int64_t total = in.getTotalLength();
    int64_t at = 12;
    unsigned char header[8];
    while (at + 8 <= total) {
        if (!in.setPosition(at) || in.read(header, 8) != 8)
            return false;
        const uint32_t length = LittleEndian32(header + 4);
        if (std::memcmp(header, "data", 4) == 0) {
            start = at + 8;
            size = length;
            return true;
        }
        at += 8 + static_cast<int64_t>(length) + (length & 1);
    }
    return false;
}

} // namespace

std::string CheckJuceReader(const juce::File& file, const juce::AudioFormatReader& reader, JuceSampleData data,
                            int64_t& frames)
{
    if (reader.numChannels == 0 || reader.sampleRate <= 0.0 || reader.lengthInSamples < 0)
        return "the file describes no audio (channels, rate or length)";
    if (reader.numChannels > kMaxChannels)
        return "the file claims more than " + std::to_string(kMaxChannels) + " channels";
    frames = reader.lengthInSamples;
    if (data == JuceSampleData::Coded)
        return {};
    const auto bytesPerFrame = static_cast<int64_t>((reader.bitsPerSample + 7) / 8) * reader.numChannels;
    if (bytesPerFrame <= 0)
        return "the file describes no audio (channels, rate or length)";
    int64_t dataStart = 0;
    uint32_t dataSize = 0;
    if (data == JuceSampleData::Wav && FindWavData(file, dataStart, dataSize) && dataSize == kStreamedSize) {
        frames = std::min<int64_t>(frames, (file.getSize() - dataStart) / bytesPerFrame);
        return {};
    }
    if (frames > file.getSize() / bytesPerFrame)
        return "the file is shorter than its header says (truncated)";
    return {};
}

bool HasWavData(const juce::File& file)
{
    int64_t start = 0;
    uint32_t size = 0;
    return FindWavData(file, start, size);
}

} // namespace LAF
