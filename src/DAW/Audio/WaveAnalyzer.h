#pragma once
// The waveform overview of an audio file, from which the timeline draws a clip without
// reading the audio: a companion file with the extension "peak", no header, one byte per
// block of N samples (the last block may be shorter). Each byte is the block's highest
// sample on the first channel, from 0 (silence, or a block that only goes negative) to
// 255 (full scale or above).

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <memory>

namespace Vorn::DAW::Audio {

class WaveAnalyzer {
public:
    WaveAnalyzer(const juce::String& audioFilePath, std::int64_t samplesPerPeak);

    // Builds the overview unless one exists and force is not set. An unreadable audio file
    // writes nothing; a failed write leaves no partial overview.
    void process(bool force);
    // Builds the overview unless one exists that fits the audio: one byte for each block and
    // written no earlier than the audio file. A damaged overview, or one left from an older
    // file of that name, is replaced (the old one stays until the new one is complete); an
    // unreadable audio file leaves whatever overview there is.
    void refresh();

    const juce::File& getOverviewFile() const { return overviewFile_; }

private:
    bool mayWrite() const;
    std::unique_ptr<juce::AudioFormatReader> openAudio();
    std::int64_t bytesFor(std::int64_t length) const { return (length + samplesPerPeak_ - 1) / samplesPerPeak_; }
    void write(juce::AudioFormatReader& reader);

    juce::AudioFormatManager formats_;
    juce::File audioFile_;
    juce::File overviewFile_;
    std::int64_t samplesPerPeak_;
};

} // namespace Vorn::DAW::Audio
