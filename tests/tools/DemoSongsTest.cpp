// The demo songs make_sounds.py writes into the resources: eight short stereo phrases the
// demo player reads directly (16-bit, 44,100 Hz, the plain header), under 4 MB together,
// each a different phrase at the generator's level of half full scale.

#include "Application/Sources/Player/WavLayout.h"
#include "Support/Measure.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Walks demo1.wav to demo8.wav, checking each header with the player's own ReadWavLayout and then
// decoding the samples through JUCE to measure length, peak and loudness. The byte total and the
// set of openings build up over the loop and are judged only after it.
TEST(DemoSongs, EightShortStereoPhrasesThePlayerReadsDirectly)
{
    const fs::path resources = fs::path(TONEWELL_SOURCE_DIR) / "resources";
    std::uintmax_t total = 0;
    std::set<std::vector<float>> openings;
    for (int song = 1; song <= 8; ++song) {
        const fs::path path = resources / ("demo" + std::to_string(song) + ".wav");
        SCOPED_TRACE(path.filename().string());
        ASSERT_TRUE(fs::is_regular_file(path)) << "run python3 tools/sounds/make_sounds.py";
        total += fs::file_size(path);

        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        const auto layout = ReadWavLayout(file);
        // Closed before the assertions below, since a failing ASSERT returns from the test at
        // once.
        std::fclose(file);
        ASSERT_TRUE(layout.has_value()) << "the song player would have to decode it first";
        EXPECT_EQ(layout->channels, 2);
        // 44 bytes is a 12-byte RIFF header, a 24-byte format chunk and the 8-byte data chunk
        // header, so no other chunk sits before the samples.
        EXPECT_EQ(layout->dataOffset, 44u);

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(juce::File(path.string())), true));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->sampleRate, 44100.0);
        EXPECT_EQ(reader->bitsPerSample, 16u);
        const double seconds = static_cast<double>(reader->lengthInSamples) / reader->sampleRate;
        EXPECT_GE(seconds, 1.0);
        EXPECT_LE(seconds, 4.0);
        const int frames = static_cast<int>(reader->lengthInSamples);
        std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
        float* channels[2] = {left.data(), right.data()};
        ASSERT_TRUE(reader->read(channels, 2, 0, frames));
        float peak = 0;
        for (const float v : left)
            peak = std::max(peak, std::abs(v));
        EXPECT_NEAR(TestSupport::ToDb(peak), -6.02, 0.1) << "normalised to half full scale";
        // One lone sample at 0.5 in a second of silence has an RMS of 0.5 / 210, about -52 dB, and
        // fails here although its peak passes.
        EXPECT_GT(TestSupport::ToDb(TestSupport::Rms(left)), -40.0) << "a phrase, not a click in silence";
        openings.insert(std::vector<float>(left.begin(), left.begin() + 44100));
    }
    EXPECT_EQ(openings.size(), 8u) << "every song is its own phrase";
    // A second of this format takes 176,400 bytes, so eight songs at the 4-second limit would come
    // to about 5.6 MB and fail here.
    EXPECT_LE(total, 4u * 1024 * 1024);
}

} // namespace
