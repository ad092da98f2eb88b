#pragma once
// A peak-normalised mono WAV copy of an audio file's first channel, at the file's rate and
// bit depth. The copy is scaled by the larger of the positive and the negative peak, so its
// loudest sample reaches full scale and none clips; a silent file is raised by at most
// 60 dB.

#include <juce_audio_formats/juce_audio_formats.h>

namespace Vorn::DAW::Audio {

class WaveNormalizer {
public:
    WaveNormalizer(const juce::String& inputPath, const juce::String& outputPath);

    // Writes the copy unless the output exists and force is not set. An unreadable input or
    // a failed write leaves no partial output.
    void process(bool force);

private:
    juce::AudioFormatManager formats_;
    juce::File input_;
    juce::File output_;
};

} // namespace Vorn::DAW::Audio
