#pragma once
// The peak file beside a take: one byte per 128 samples (255 times the block's highest
// first-channel sample, below 0 taken as 0), same folder and name, extension "peak".
// Writing one reads the whole take, so it runs on a queue of its own, never on the main
// thread.

#include "Application/Sources/Daw/Gui/TimeLine/WaveformView.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {
class SerialQueue;
}

namespace ClipPeaks {

constexpr std::int64_t kSamplesPerPeak = 128;

juce::File peakFileFor(const juce::File& audioFile);

// Writes the peak file when it is missing or does not fit the take (damaged, or left from an
// older take of that name); an unreadable take gets none and keeps what is there. Blocks on
// the file: call it on the peak queue.
void refresh(const juce::File& audioFile);

// The peak bytes of a take `totalLength` samples long: at most the bytes that length needs,
// fewer when the file holds fewer (a take that cannot be read to rebuild it), so the
// waveform stays aligned with the clip. Nothing when the file cannot be read.
std::optional<PeakData> read(const juce::File& audioFile, std::int64_t totalLength);

// Main thread: refreshes and reads the take's peaks on the peak queue and hands them to
// `done` on the main thread once they are ready.
using Ready = std::function<void(std::optional<PeakData>)>;
void load(const juce::File& audioFile, std::int64_t totalLength, Ready done);

// The one queue every clip's peaks are prepared on, in the order asked.
Platform::SerialQueue& queue();

} // namespace ClipPeaks
