/*
 * Locates, creates and loads a take's peak file, leaving the analysis to WaveAnalyzer and loading
 * no more bytes than both the take's length and the file allow.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ClipPeaks.h"

#include "DAW/Audio/WaveAnalyzer.h"

#include <algorithm>
#include <limits>

namespace ClipPeaks {

juce::File peakFileFor(const juce::File& audioFile) { return audioFile.withFileExtension("peak"); }

void writeIfMissing(const juce::File& audioFile)
{
    Vorn::DAW::Audio::WaveAnalyzer(audioFile.getFullPathName(), kSamplesPerPeak).process(false);
}

std::optional<PeakData> read(const juce::File& audioFile, std::int64_t totalLength)
{
    juce::FileInputStream in(peakFileFor(audioFile));
    if (!in.openedOk())
        return std::nullopt;
    // Rounds up so a partial last block keeps its peak: 300 samples give (300 + 127) / 128 = 3
    // bytes.
    const std::int64_t wanted = totalLength > 0 ? (totalLength + kSamplesPerPeak - 1) / kSamplesPerPeak : 0;
    PeakData bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(
        std::min<std::int64_t>(wanted, in.getTotalLength()), 0, std::int64_t{std::numeric_limits<int>::max()})));
    // A failed or short read shrinks the result to the bytes that arrived, so an opened file gives
    // a value, perhaps an empty one.
    const int got = bytes.empty() ? 0 : in.read(bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    return bytes;
}

} // namespace ClipPeaks
