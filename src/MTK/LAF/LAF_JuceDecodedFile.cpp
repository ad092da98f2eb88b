#include "MTK/LAF/LAF_JuceDecodedFile.h"

#include <algorithm>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAF {
namespace {

class JuceDecodedFile : public DecodedFile {
public:
    explicit JuceDecodedFile(std::unique_ptr<juce::AudioFormatReader> reader) : reader_(std::move(reader)) {}

    int Rate() const override { return static_cast<int>(reader_->sampleRate); }
    int Channels() const override { return static_cast<int>(reader_->numChannels); }
    int64_t Frames() const override { return reader_->lengthInSamples; }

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
    int64_t position_ = 0;
};

juce::AudioFormatManager& Formats()
{
    static juce::AudioFormatManager* formats = [] {
        auto* m = new juce::AudioFormatManager();
        m->registerBasicFormats();
        return m;
    }();
    return *formats;
}

bool IsUncompressed(const juce::String& extension)
{
    return extension == ".wav" || extension == ".aif" || extension == ".aiff";
}

} // namespace

std::unique_ptr<DecodedFile> OpenJuceDecodedFile(const std::string& path, std::string& error)
{
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    if (!file.existsAsFile()) {
        error = "no such file";
        return nullptr;
    }
    std::unique_ptr<juce::AudioFormatReader> reader(Formats().createReaderFor(file));
    if (!reader) {
        error = "not an audio file JUCE can read";
        return nullptr;
    }
    if (reader->numChannels == 0 || reader->sampleRate <= 0.0 || reader->lengthInSamples < 0) {
        error = "the file describes no audio (channels, rate or length)";
        return nullptr;
    }
    const juce::String extension = file.getFileExtension().toLowerCase();
    if (IsUncompressed(extension)) {
        const auto bytesPerSample = static_cast<int64_t>((reader->bitsPerSample + 7) / 8);
        const int64_t claimed = reader->lengthInSamples * static_cast<int64_t>(reader->numChannels) * bytesPerSample;
        if (claimed > file.getSize()) {
            error = "the file is shorter than its header says (truncated)";
            return nullptr;
        }
    }
    return std::make_unique<JuceDecodedFile>(std::move(reader));
}

} // namespace LAF
