#include "DAW/AudioFileWriting.h"

#include <algorithm>

namespace Vorn::DAW {
namespace {

constexpr int kStreamBufferBytes = 32768;

} // namespace

std::unique_ptr<AudioFileWriting> AudioFileWriting::open(const juce::File& target, double sampleRate,
                                                         const Format& format)
{
    std::unique_ptr<juce::AudioFormat> audioFormat;
    int bits = format.bitsPerSample;
    if (format.extension.equalsIgnoreCase(".wav")) {
        audioFormat = std::make_unique<juce::WavAudioFormat>();
    } else if (format.extension.equalsIgnoreCase(".aif")) {
        audioFormat = std::make_unique<juce::AiffAudioFormat>();
        bits = std::min(bits, 24);
    }
    if (audioFormat == nullptr || !(sampleRate > 0.0) || format.channels < 1 || target == juce::File() ||
        target.isDirectory())
        return nullptr;
    std::unique_ptr<juce::TemporaryFile> temporary;
    if (target.exists())
        temporary = std::make_unique<juce::TemporaryFile>(target);
    else if (!target.getParentDirectory().createDirectory())
        return nullptr;
    const juce::File written = temporary != nullptr ? temporary->getFile() : target;

    auto stream = std::make_unique<juce::FileOutputStream>(written, kStreamBufferBytes);
    if (!stream->openedOk()) {
        stream.reset();
        if (temporary == nullptr)
            written.deleteFile();
        return nullptr;
    }
    std::unique_ptr<juce::AudioFormatWriter> writer(audioFormat->createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned int>(format.channels), bits, {}, 0));
    if (writer == nullptr) {
        stream.reset();
        if (temporary == nullptr)
            written.deleteFile();
        return nullptr;
    }
    stream.release(); // the writer owns it now
    return std::unique_ptr<AudioFileWriting>(new AudioFileWriting(target, std::move(temporary), std::move(writer)));
}

AudioFileWriting::AudioFileWriting(const juce::File& target, std::unique_ptr<juce::TemporaryFile> temporary,
                                   std::unique_ptr<juce::AudioFormatWriter> writer)
    : target_(target), temporary_(std::move(temporary)), writer_(std::move(writer))
{
}

AudioFileWriting::~AudioFileWriting()
{
    if (closed_)
        return;
    writer_.reset();
    // The temporary file removes itself; a new take's own file goes.
    if (temporary_ == nullptr)
        target_.deleteFile();
}

bool AudioFileWriting::write(const float* const* channels, int count)
{
    return writer_ != nullptr &&
           writer_->writeFromFloatArrays(channels, static_cast<int>(writer_->getNumChannels()), count);
}

bool AudioFileWriting::close()
{
    if (closed_)
        return true;
    closed_ = true;
    writer_.reset(); // writes the header and closes the stream
    if (temporary_ == nullptr)
        return true;
    return temporary_->overwriteTargetFileWithTemporary();
}

} // namespace Vorn::DAW
