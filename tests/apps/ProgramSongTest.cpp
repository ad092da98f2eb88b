// Playing along from the command line: a song mixed into the output, the metronome's click.

#include "ProgramProcess.h"

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioFile.h"
#include "MTK/LAF/AudioFileFixtures.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

namespace {

// Runs the program offline on three seconds of silence and measures the left channel of what it
// writes, so whatever is heard there was added by the run's extra options. The fixture writes the
// silent input, a test passes its options to Run, and RenderedLeft then reads back the output of
// that run. Run has to come first, since both share out.wav in the fixture's temporary folder.
class ProgramSongTest : public ::testing::Test {
protected:
    ProgramSongTest()
    {
        EXPECT_TRUE(LAFTest::WriteWav(Path("in.wav"), {std::vector<float>(kFrames, 0.0f)}, 44100.0, 16));
    }

    // Three seconds: the song streams well past the block loaded with it.
    static constexpr int kFrames = 3 * 44100;

    std::string Path(const std::string& name) const { return folder_.Path(name); }
    AppTest::ProgramResult Run(std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--offline", Path("in.wav"), Path("out.wav")};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTest::RunProgram(args, {"TONEWELL_HOME=" + Path("home")}, Path(""));
    }
    // Gives an empty vector when out.wav can't be opened as WAV, so callers check the size before
    // they index into it.
    std::vector<float> RenderedLeft() const
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(juce::File{juce::String(Path("out.wav"))}), true));
        if (!reader)
            return {};
        std::vector<float> left(static_cast<size_t>(reader->lengthInSamples)), right(left.size());
        float* channels[2] = {left.data(), right.data()};
        reader->read(channels, 2, 0, static_cast<int>(left.size()));
        return left;
    }

    juce::ScopedJuceInitialiser_GUI juce_;
    LAFTest::TempFolder folder_;
};

TEST_F(ProgramSongTest, TheSongIsHeardAlongWithTheRigToItsEnd)
{
    const auto tone = TestSupport::Sine(1000.0, 0.5, kFrames);
    {
        // The inner block destroys the writer before the program is started on the same file.
        gpoAudioFile song;
        gpoAudioBuffer samples;
        samples.AllocateAndUse(kFrames, 1);
        std::copy(tone.begin(), tone.end(), samples.data[0]);
        ASSERT_EQ(song.OpenWrite(Path("song.wav").c_str(), 1), 1);
        ASSERT_EQ(song.Write(samples), 1);
    }
    const auto result = Run({"--song", Path("song.wav")});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto left = RenderedLeft();
    ASSERT_EQ(left.size(), static_cast<size_t>(kFrames));
    for (int second = 0; second < 3; ++second) {
        // Each window skips the first 1000 samples of its second and stops 100 short of the next.
        // The last covers 89200 to 132200, inside the 132300 rendered.
        const std::span<const float> part(left.data() + second * 44100 + 1000, 43000);
        EXPECT_NEAR(TestSupport::AmplitudeAt(part, 1000.0), 0.5, 0.01) << "second " << second;
    }
}

TEST_F(ProgramSongTest, ASongItCannotPlayEndsTheRunWithOneLine)
{
    // A file in JUCE's layout, with a chunk before the format: left to the decoder.
    ASSERT_TRUE(LAFTest::WriteWav(Path("juce.wav"), {std::vector<float>(4410, 0.25f)}, 44100.0, 16));
    for (const char* song : {"juce.wav", "missing.wav"}) {
        const auto result = Run({"--song", Path(song)});
        EXPECT_EQ(result.code, 1) << song;
        const auto lines = result.ErrorLines();
        ASSERT_EQ(lines.size(), 1u) << result.err;
        EXPECT_NE(lines[0].find("cannot play the song " + Path(song) + ": "), std::string::npos) << lines[0];
    }
}

TEST_F(ProgramSongTest, TheMetronomeClicksOnEveryBeatOfTheTempo)
{
    const auto result = Run({"--metronome"});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto left = RenderedLeft();
    ASSERT_EQ(left.size(), static_cast<size_t>(kFrames));
    std::vector<size_t> onsets;
    // A sample above the threshold counts as a new onset only when it is more than 5000 samples
    // after the last one, so the swings of one click count once while beats 22050 apart stay
    // separate.
    for (size_t i = 0; i < left.size(); ++i)
        if (std::abs(left[i]) > 0.01f && (onsets.empty() || i > onsets.back() + 5000))
            onsets.push_back(i);
    // Beats fall at 0, 22050 and so on up to 110250; a seventh would land on 132300, just past the
    // end.
    ASSERT_EQ(onsets.size(), 6u);
    EXPECT_LT(onsets[0], 10u);
    // Each beat is measured from the first onset, not from its neighbour, so a tempo drift would
    // add up and show: the last must lie within 2 samples of 110250.
    for (size_t beat = 1; beat < onsets.size(); ++beat)
        EXPECT_NEAR(static_cast<double>(onsets[beat] - onsets[0]), 22050.0 * static_cast<double>(beat), 2.0)
            << beat; // 120 BPM
}

} // namespace
