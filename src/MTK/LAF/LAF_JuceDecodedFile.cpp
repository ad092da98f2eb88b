#include "MTK/LAF/LAF_JuceDecodedFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAF {
namespace {

class JuceDecodedFile : public DecodedFile {
public:
    JuceDecodedFile(std::unique_ptr<juce::AudioFormatReader> reader, int64_t frames)
        : reader_(std::move(reader)), frames_(frames)
    {
    }

    int Rate() const override { return static_cast<int>(reader_->sampleRate); }
    int Channels() const override { return static_cast<int>(reader_->numChannels); }
    int64_t Frames() const override { return frames_; }

    bool Seek(int64_t frame) override
    {
        position_ = std::clamp<int64_t>(frame, 0, Frames());
        return true;
    }

    int Read(float* left, float* right, int frames) override
    {
        const int n = static_cast<int>(std::min<int64_t>(frames, Frames() - position_));
        if (n <= 0)
            return 0;
        float* channels[2] = {left, right};
        const int wanted = std::min(Channels(), 2);
        if (!reader_->read(channels, wanted, position_, n))
            return -1;
        if (wanted == 1)
            std::copy(left, left + n, right);
        position_ += n;
        return n;
    }

    void Reserve(int) override {}

private:
    std::unique_ptr<juce::AudioFormatReader> reader_;
    const int64_t frames_;
    int64_t position_ = 0;
};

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

// What a file's reader fetches from the file at a time.
constexpr int kReadAheadBytes = 64 * 1024;

std::unique_ptr<juce::AudioFormatReader> CreateReader(const juce::File& file, JuceContainer container)
{
    auto source = std::make_unique<juce::FileInputStream>(file);
    if (!source->openedOk())
        return nullptr;
    // Read ahead in pieces, not one system call per block of samples.
    auto stream = std::make_unique<juce::BufferedInputStream>(source.release(), kReadAheadBytes, true);
    std::unique_ptr<juce::AudioFormatReader> reader;
    switch (container) {
    case JuceContainer::Wav: reader.reset(juce::WavAudioFormat().createReaderFor(stream.get(), false)); break;
    case JuceContainer::Aiff: reader.reset(juce::AiffAudioFormat().createReaderFor(stream.get(), false)); break;
    case JuceContainer::OggVorbis:
        reader.reset(juce::OggVorbisAudioFormat().createReaderFor(stream.get(), false));
        break;
    }
    if (reader)
        stream.release(); // the reader owns it now
    return reader;
}

} // namespace

std::unique_ptr<DecodedFile> OpenJuceDecodedFile(const std::string& path, JuceContainer container, std::string& error)
{
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    if (!file.existsAsFile()) {
        error = "no such file";
        return nullptr;
    }
    std::unique_ptr<juce::AudioFormatReader> reader = CreateReader(file, container);
    int64_t dataStart = 0;
    uint32_t dataSize = 0;
    const bool hasData = container == JuceContainer::Wav && FindWavData(file, dataStart, dataSize);
    if (!reader) {
        error = container == JuceContainer::Wav && !hasData
                    ? "no sample data inside the file (a chunk claims more than the file holds)"
                    : "a damaged or unsupported audio file";
        return nullptr;
    }
    if (reader->numChannels == 0 || reader->sampleRate <= 0.0 || reader->lengthInSamples < 0) {
        error = "the file describes no audio (channels, rate or length)";
        return nullptr;
    }
    if (reader->numChannels > kMaxChannels) {
        error = "the file claims more than " + std::to_string(kMaxChannels) + " channels";
        return nullptr;
    }
    int64_t frames = reader->lengthInSamples;
    if (container != JuceContainer::OggVorbis) {
        const auto bytesPerFrame = static_cast<int64_t>((reader->bitsPerSample + 7) / 8) * reader->numChannels;
        const bool streamed = hasData && dataSize == kStreamedSize;
        if (streamed) {
            frames = std::min<int64_t>(frames, (file.getSize() - dataStart) / bytesPerFrame);
        } else if (frames * bytesPerFrame > file.getSize()) {
            error = "the file is shorter than its header says (truncated)";
            return nullptr;
        }
    }
    return std::make_unique<JuceDecodedFile>(std::move(reader), frames);
}

} // namespace LAF
