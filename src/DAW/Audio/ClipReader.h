#pragma once
// Opens a clip's audio file for playback from the render thread, which must never read a
// file: WAV and AIFF files are memory-mapped whole, any other format the basic readers know
// is decoded into memory here, on the calling (main) thread. Null when the file cannot be
// opened.

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Vorn::DAW::Audio {

std::unique_ptr<juce::AudioFormatReader> openClipReader(const juce::File& file);

} // namespace Vorn::DAW::Audio
