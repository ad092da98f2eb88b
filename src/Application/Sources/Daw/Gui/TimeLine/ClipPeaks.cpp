#include "Application/Sources/Daw/Gui/TimeLine/ClipPeaks.h"

#include "DAW/Audio/WaveAnalyzer.h"
#include "Platform/RunLoop/SerialQueue.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace ClipPeaks {

juce::File peakFileFor(const juce::File& audioFile) { return audioFile.withFileExtension("peak"); }

void refresh(const juce::File& audioFile)
{
    Vorn::DAW::Audio::WaveAnalyzer(audioFile.getFullPathName(), kSamplesPerPeak).refresh();
}

std::optional<PeakData> read(const juce::File& audioFile, std::int64_t totalLength)
{
    juce::FileInputStream in(peakFileFor(audioFile));
    if (!in.openedOk())
        return std::nullopt;
    const std::int64_t wanted = totalLength > 0 ? (totalLength + kSamplesPerPeak - 1) / kSamplesPerPeak : 0;
    PeakData bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(
        std::min<std::int64_t>(wanted, in.getTotalLength()), 0, std::int64_t{std::numeric_limits<int>::max()})));
    const int got = bytes.empty() ? 0 : in.read(bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    return bytes;
}

void load(const juce::File& audioFile, std::int64_t totalLength, Ready done)
{
    // The job fills the result; the completion, on the main thread, hands it over.
    auto result = std::make_shared<std::optional<PeakData>>();
    queue().async(
        [audioFile, totalLength, result] {
            if (audioFile.existsAsFile())
                refresh(audioFile);
            *result = read(audioFile, totalLength);
        },
        [result, done = std::move(done)] { done(std::move(*result)); });
}

Platform::SerialQueue& queue()
{
    static Platform::SerialQueue peaks;
    return peaks;
}

} // namespace ClipPeaks
