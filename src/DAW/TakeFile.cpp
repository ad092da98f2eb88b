/*
 * Writes through a JUCE writer that owns the output stream, either straight into the target or
 * into a temporary file beside it. Whether temporary_ is null records which, and decides the
 * cleanup on failure, on destruction and on close.
 */
#include "DAW/TakeFile.h"

namespace Vorn::DAW {
namespace {

constexpr int kStreamBufferBytes = 32768;

} // namespace

std::unique_ptr<TakeFile> TakeFile::open(const juce::File& target, double sampleRate)
{
    // The negated comparison refuses a NaN rate too.
    if (!(sampleRate > 0.0) || target == juce::File() || target.isDirectory())
        return nullptr;
    std::unique_ptr<juce::TemporaryFile> temporary;
    if (target.exists())
        temporary = std::make_unique<juce::TemporaryFile>(target);
    else if (!target.getParentDirectory().createDirectory())
        return nullptr;
    const juce::File written = temporary != nullptr ? temporary->getFile() : target;

    auto stream = std::make_unique<juce::FileOutputStream>(written, kStreamBufferBytes);
    if (!stream->openedOk()) {
        // The stream is closed before the delete, since Windows can refuse to delete a file that
        // is still open.
        stream.reset();
        if (temporary == nullptr)
            written.deleteFile();
        return nullptr;
    }
    juce::WavAudioFormat wav;
    // The writer takes over the stream only on success; on null it still belongs to this function.
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), sampleRate, 1, 16, {}, 0));
    if (writer == nullptr) {
        stream.reset();
        if (temporary == nullptr)
            written.deleteFile();
        return nullptr;
    }
    stream.release(); // the writer owns it now
    return std::unique_ptr<TakeFile>(new TakeFile(target, std::move(temporary), std::move(writer)));
}

TakeFile::TakeFile(const juce::File& target, std::unique_ptr<juce::TemporaryFile> temporary,
                   std::unique_ptr<juce::AudioFormatWriter> writer)
    : target_(target), temporary_(std::move(temporary)), writer_(std::move(writer))
{
}

TakeFile::~TakeFile()
{
    if (closed_)
        return;
    writer_.reset();
    // The temporary file removes itself; a new take's own file goes.
    if (temporary_ == nullptr)
        target_.deleteFile();
}

bool TakeFile::write(const float* samples, int count)
{
    return writer_ != nullptr && writer_->writeFromFloatArrays(&samples, 1, count);
}

bool TakeFile::close()
{
    if (closed_)
        return true;
    // Set before the file is finished, so the destructor does not delete a new take that has been
    // closed.
    closed_ = true;
    writer_.reset(); // writes the header and closes the stream
    if (temporary_ == nullptr)
        return true;
    return temporary_->overwriteTargetFileWithTemporary();
}

} // namespace Vorn::DAW
