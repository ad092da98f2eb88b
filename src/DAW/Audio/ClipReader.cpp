/*
 * Picks one of two routes to a reader for a clip's file. A WAV or AIFF is mapped as a whole; if
 * that cannot be done it joins the other formats, which are decoded into a float buffer and served
 * by DecodedReader. Both routes run the header check before mapping or allocating, and a file that
 * fails it gives null, not a second attempt by the other route.
 */
#include "DAW/Audio/ClipReader.h"

#include "MTK/LAF/LAF_JuceReaderCheck.h"
#include "Platform/Folders/RegularFile.h"

#include <algorithm>
#include <cstring>

namespace Vorn::DAW::Audio {
namespace {

// A reader over samples already in memory.
class DecodedReader final : public juce::AudioFormatReader {
public:
    // Takes only the format name and sample rate from the source, so the source may be destroyed
    // once this returns. The base class gets a null stream because nothing is left to read from.
    DecodedReader(const juce::AudioFormatReader& source, juce::AudioBuffer<float> samples)
        : juce::AudioFormatReader(nullptr, source.getFormatName()), samples_(std::move(samples))
    {
        sampleRate = source.sampleRate;
        bitsPerSample = 32;
        // With this flag set, callers treat the int channel pointers given to readSamples as float
        // pointers, which is why the cast there holds.
        usesFloatingPointData = true;
        lengthInSamples = samples_.getNumSamples();
        numChannels = static_cast<unsigned int>(samples_.getNumChannels());
    }

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override
    {
        for (int c = 0; c < numDestChannels; ++c) {
            if (destChannels[c] == nullptr)
                continue;
            auto* destination = reinterpret_cast<float*>(destChannels[c]) + startOffsetInDestBuffer;
            if (c >= samples_.getNumChannels()) {
                std::fill(destination, destination + numSamples, 0.0f);
                continue;
            }
            // Past the end the rest is silence: with 1000 frames, a read of 256 from 900 copies
            // 100 and zeroes 156, and a read from 1200 clamps to 0 and zeroes all 256.
            const auto available = std::clamp<juce::int64>(lengthInSamples - startSampleInFile, 0, numSamples);
            const auto count = static_cast<int>(available);
            if (count > 0)
                std::memcpy(destination, samples_.getReadPointer(c, static_cast<int>(startSampleInFile)),
                            static_cast<std::size_t>(count) * sizeof(float));
            std::fill(destination + count, destination + numSamples, 0.0f);
        }
        return true;
    }

private:
    juce::AudioBuffer<float> samples_;
};

} // namespace

std::unique_ptr<juce::AudioFormatReader> openClipReader(const juce::File& file)
{
    // A FIFO would block the opening thread and a device would never end.
    if (!Platform::RegularFileProblem(file.getFullPathName().toStdString()).empty())
        return nullptr;
    const auto extension = file.getFileExtension().toLowerCase();
    const LAF::JuceSampleData data = extension == ".wav"                           ? LAF::JuceSampleData::Wav
                                     : extension == ".aif" || extension == ".aiff" ? LAF::JuceSampleData::Aiff
                                                                                   : LAF::JuceSampleData::Coded;
    // The same header checks the offline reader makes, before a buffer or a mapping is sized
    // from what the file claims; a WAV streamed to a pipe plays the frames it holds.
    const auto trusted = [&file, data](juce::AudioFormatReader& reader) {
        int64_t frames = 0;
        if (!LAF::CheckJuceReader(file, reader, data, frames).empty())
            return false;
        // Later code, the length limit below included, sees the checked frame count in place of
        // the header's.
        reader.lengthInSamples = frames;
        return true;
    };
    std::unique_ptr<juce::AudioFormat> mappable;
    if (data == LAF::JuceSampleData::Wav)
        mappable = std::make_unique<juce::WavAudioFormat>();
    else if (data == LAF::JuceSampleData::Aiff)
        mappable = std::make_unique<juce::AiffAudioFormat>();
    if (mappable != nullptr) {
        std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped(mappable->createMemoryMappedReader(file));
        if (mapped != nullptr && !trusted(*mapped))
            return nullptr;
        // Without a mapped reader, or when the mapping itself fails, control falls through to
        // decoding.
        if (mapped != nullptr && mapped->mapEntireFile())
            return mapped;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    // Decoded whole, so long files are refused rather than filling the memory.
    constexpr juce::int64 kMaxDecodedSamples = juce::int64{44100} * 60 * 30;
    // The check must run before the length is compared, as it sets that length. The limit counts
    // frames per channel: 79,380,000 is 30 minutes at 44.1 kHz but under 14 at 96 kHz, and it fits
    // the int casts below.
    if (reader == nullptr || !trusted(*reader) || reader->lengthInSamples > kMaxDecodedSamples)
        return nullptr;
    juce::AudioBuffer<float> samples(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    if (!reader->read(&samples, 0, samples.getNumSamples(), 0, true, true))
        return nullptr;
    return std::make_unique<DecodedReader>(*reader, std::move(samples));
}

} // namespace Vorn::DAW::Audio
