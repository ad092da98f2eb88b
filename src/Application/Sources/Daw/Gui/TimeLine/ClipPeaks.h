#pragma once
// The peak file beside a take: one byte per 128 samples (255 times the block's highest
// first-channel sample, below 0 taken as 0), same folder and name, extension "peak".

#include "Application/Sources/Daw/Gui/TimeLine/WaveformView.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace ClipPeaks {

constexpr std::int64_t kSamplesPerPeak = 128;

juce::File peakFileFor(const juce::File& audioFile);

// Writes the peak file when it does not exist yet; an unreadable take gets none.
void writeIfMissing(const juce::File& audioFile);

// The peak bytes of a take `totalLength` samples long: at most the bytes that length needs,
// fewer when the file holds fewer (a damaged file or one left from another take), so the
// waveform stays aligned with the clip. Nothing when the file cannot be read.
std::optional<PeakData> read(const juce::File& audioFile, std::int64_t totalLength);

} // namespace ClipPeaks
