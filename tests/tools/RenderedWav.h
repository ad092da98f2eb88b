#pragma once
// A rendered stereo WAV read back, and what the rig tests ask of it: finite, audible and
// not driven into the final clip.

#include "Support/Measure.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ToolsTest {

struct RenderedWav {
    bool read = false;
    std::vector<float> left;

    explicit RenderedWav(const std::string& path)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(juce::File(path)), true));
        if (!reader || reader->numChannels != 2)
            return;
        const int n = static_cast<int>(reader->lengthInSamples);
        left.resize(static_cast<size_t>(n));
        std::vector<float> right(static_cast<size_t>(n));
        float* channels[2] = {left.data(), right.data()};
        read = reader->read(channels, 2, 0, n);
    }

    double RmsDb() const { return TestSupport::ToDb(TestSupport::Rms(left)); }
    // The share of samples at the final clip's full scale.
    double ClippedShare() const
    {
        size_t full = 0;
        for (float v : left)
            full += std::fabs(v) >= 0.999f;
        return left.empty() ? 1.0 : static_cast<double>(full) / static_cast<double>(left.size());
    }
};

// What a player calls a usable render of the DI clip: every sample finite, the level of a
// played guitar, and at most a trace of samples at full scale.
#define EXPECT_USABLE_RENDER(wav, what)                                                                                \
    do {                                                                                                               \
        EXPECT_TRUE((wav).read) << (what);                                                                             \
        EXPECT_TRUE(TestSupport::AllFinite((wav).left)) << (what);                                                     \
        EXPECT_GT((wav).RmsDb(), -40.0) << (what);                                                                     \
        EXPECT_LT((wav).ClippedShare(), 0.001) << (what);                                                              \
    } while (0)

} // namespace ToolsTest
