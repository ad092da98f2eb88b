#pragma once
// What every reader JUCE opens on an audio file must show before its samples are trusted:
// some channels but no more than JUCE can read a frame of (a 16-bit count of 32,768 or more
// comes back from JUCE's WAV reader as a huge unsigned number), a rate and a length, and for
// WAV and AIFF no more sample data than the file holds, so a truncated file is never read past
// its end. A WAV written to a pipe (its sizes left at 0xFFFFFFFF, as a stream cannot go back
// to fill them in) is read to its end instead.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <string>

namespace LAF {

// How the file stores its samples: WAV and AIFF hold them plainly, so their size is known
// from the header; any other format decodes them.
enum class JuceSampleData { Wav, Aiff, Coded };

// Empty when the reader can be trusted, with `frames` the frames to read from it; otherwise
// why not, as a phrase ("the file claims more than 256 channels").
std::string CheckJuceReader(const juce::File& file, const juce::AudioFormatReader& reader, JuceSampleData data,
                            int64_t& frames);

// Whether a RIFF file's chunk walk reaches a data chunk inside the file (a chunk claiming
// more than the file holds hides it).
bool HasWavData(const juce::File& file);

} // namespace LAF
