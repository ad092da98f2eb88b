#include "DAW/Audio/WaveNormalizer.h"

#include "Platform/Folders/RegularFile.h"

#include <algorithm>

namespace Vorn::DAW::Audio {
namespace {

constexpr int kBlockSize = 2048;
constexpr float kLowestPeak = 0.001f; // -60 dB

} // namespace

WaveNormalizer::WaveNormalizer(const juce::String& inputPath, const juce::String& outputPath)
    : input_(inputPath), output_(outputPath)
{
    formats_.registerBasicFormats();
}

void WaveNormalizer::process(bool force)
{
    // Normalising a file in place replaces it only once its copy is complete.
    if (!force && output_.exists())
        return;
    if (force && output_ != input_)
        output_.deleteFile();

    // Only a plain file is opened: a FIFO would block, a device never end.
    if (!Platform::RegularFileProblem(input_.getFullPathName().toStdString()).empty())
        return;
    const std::unique_ptr<juce::AudioFormatReader> reader(formats_.createReaderFor(input_));
    if (reader == nullptr)
        return;

    juce::TemporaryFile temporary(output_);
    auto stream = std::make_unique<juce::FileOutputStream>(temporary.getFile(), 16384);
    if (!stream->openedOk())
        return;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), reader->sampleRate, 1, static_cast<int>(reader->bitsPerSample), {}, 0));
    if (writer == nullptr)
        return;
    auto* out = stream.release(); // the writer owns it now

    const std::int64_t length = reader->lengthInSamples;
    juce::Range<float> levels[1];
    reader->readMaxLevels(0, length, levels, 1);
    const float peak = std::max({-levels[0].getStart(), levels[0].getEnd(), kLowestPeak});
    const float gain = 1.0f / peak;

    juce::AudioBuffer<float> block(1, kBlockSize);
    for (std::int64_t start = 0; start < length; start += kBlockSize) {
        const auto count = static_cast<int>(std::min<std::int64_t>(kBlockSize, length - start));
        if (!reader->read(&block, 0, count, start, true, false))
            return;
        block.applyGain(0, 0, count, gain);
        if (!writer->writeFromAudioSampleBuffer(block, 0, count))
            return;
    }
    // The stream does not report a short write when it flushes its buffer (a full disk), so
    // the file must have grown to every byte handed to it before it replaces the output.
    const juce::int64 bytesHandedOver = out->getPosition();
    writer.reset(); // finishes the WAV header
    if (temporary.getFile().getSize() >= bytesHandedOver)
        temporary.overwriteTargetFileWithTemporary();
}

} // namespace Vorn::DAW::Audio
