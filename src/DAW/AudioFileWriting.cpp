#include "DAW/AudioFileWriting.h"

#include <algorithm>

namespace Vorn::DAW {
namespace {

constexpr int kStreamBufferBytes = 32768;

// What the audio writer owns in place of the file stream, so the stream outlives it: the
// writer's last bytes (its header, written as it is deleted) can then still be flushed and
// checked. Notes every failed write and the furthest byte written.
class KeptStream : public juce::OutputStream {
public:
    KeptStream(juce::FileOutputStream& file, AudioFileWriting::Written& written) : file_(file), written_(written) {}
    bool write(const void* data, size_t bytes) override
    {
        const bool ok = file_.write(data, bytes);
        written_.failed = written_.failed || !ok;
        written_.end = std::max(written_.end, file_.getPosition());
        return ok;
    }
    bool setPosition(juce::int64 position) override
    {
        const bool ok = file_.setPosition(position);
        written_.failed = written_.failed || !ok;
        return ok;
    }
    juce::int64 getPosition() override { return file_.getPosition(); }
    void flush() override { file_.flush(); }

private:
    juce::FileOutputStream& file_;
    AudioFileWriting::Written& written_;
};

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

    std::unique_ptr<AudioFileWriting> writing(new AudioFileWriting(target, std::move(temporary)));
    writing->file_ = std::make_unique<juce::FileOutputStream>(written, kStreamBufferBytes);
    if (writing->file_->openedOk()) {
        auto stream = std::make_unique<KeptStream>(*writing->file_, writing->written_);
        writing->writer_.reset(audioFormat->createWriterFor(stream.get(), sampleRate,
                                                            static_cast<unsigned int>(format.channels), bits, {}, 0));
        if (writing->writer_ != nullptr)
            stream.release(); // the writer owns it now
    }
    if (writing->writer_ == nullptr) {
        writing->file_.reset();
        if (writing->temporary_ == nullptr)
            written.deleteFile();
        writing->closed_ = true; // nothing more to remove
        return nullptr;
    }
    return writing;
}

AudioFileWriting::AudioFileWriting(const juce::File& target, std::unique_ptr<juce::TemporaryFile> temporary)
    : target_(target), temporary_(std::move(temporary))
{
}

AudioFileWriting::~AudioFileWriting()
{
    if (closed_)
        return;
    writer_.reset();
    file_.reset();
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
        return complete_;
    closed_ = true;
    writer_.reset(); // writes the header
    // Every buffered byte to the disk, and the file's size checked against what was written:
    // a full disk can take part of a write without an error. A folder removed meanwhile
    // took the file with it.
    file_->flush();
    const bool failed = written_.failed || file_->getStatus().failed();
    file_.reset();
    const juce::File written = temporary_ != nullptr ? temporary_->getFile() : target_;
    complete_ = !failed && written.existsAsFile() && written.getSize() >= written_.end;
    if (temporary_ != nullptr)
        complete_ = complete_ && temporary_->overwriteTargetFileWithTemporary();
    return complete_;
}

} // namespace Vorn::DAW
