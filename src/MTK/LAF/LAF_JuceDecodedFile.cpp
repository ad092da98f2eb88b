/*
 * Opens a WAV, AIFF or Ogg Vorbis file with the matching JUCE reader and serves it as two float
 * channels. The reader is created over a buffered stream, then checked, and only then wrapped
 * together with the frame count the check settled on. From there the wrapper keeps the read
 * position itself and passes it to JUCE with every read.
 */
#include "MTK/LAF/LAF_JuceDecodedFile.h"
#include "MTK/LAF/LAF_JuceReaderCheck.h"

#include <algorithm>

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAF {
namespace {

// Owns the reader and bounds all reads by frames_, which can be smaller than the reader's own
// length for a streamed WAV.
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
        // Only the position moves here; the reader is not touched until the next Read. Seeking to
        // the length itself is allowed and makes that Read return 0.
        position_ = std::clamp<int64_t>(frame, 0, Frames());
        return true;
    }

    int Read(float* left, float* right, int frames) override
    {
        // Trims the request to what is left: with 100,000 frames and the position at 99,000,
        // asking for 4,096 gives 1,000. The minimum is taken in 64 bits before narrowing to int.
        const int n = static_cast<int>(std::min<int64_t>(frames, Frames() - position_));
        if (n <= 0)
            return 0;
        float* channels[2] = {left, right};
        const int wanted = std::min(Channels(), 2);
        // On failure the position stays put, so it counts only frames actually delivered.
        if (!reader_->read(channels, wanted, position_, n))
            return -1;
        // A mono file fills left alone, so its samples are copied across to right.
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

// What a file's reader fetches from the file at a time.
constexpr int kReadAheadBytes = 64 * 1024;

// Returns null when the file cannot be opened or JUCE does not accept its format.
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
    // The false passed above tells JUCE not to delete the stream on failure, so without a reader
    // the unique_ptr still frees it; with one, keeping it here would free it twice.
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
    if (!reader) {
        // Only for WAV is the chunk walk repeated, to give a more exact reason for the refusal.
        error = container == JuceContainer::Wav && !HasWavData(file)
                    ? "no sample data inside the file (a chunk claims more than the file holds)"
                    : "a damaged or unsupported audio file";
        return nullptr;
    }
    const JuceSampleData data = container == JuceContainer::Wav    ? JuceSampleData::Wav
                                : container == JuceContainer::Aiff ? JuceSampleData::Aiff
                                                                   : JuceSampleData::Coded;
    int64_t frames = 0;
    // An empty string means the reader passed, and it also clears any older text in the caller's
    // error.
    error = CheckJuceReader(file, *reader, data, frames);
    if (!error.empty())
        return nullptr;
    return std::make_unique<JuceDecodedFile>(std::move(reader), frames);
}

} // namespace LAF
