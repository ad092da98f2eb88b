#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "AudioFileFixtures.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

namespace {

using LAF::AudioEAFReader;

std::vector<float> ReadAll(AudioEAFReader& reader, std::vector<float>* right = nullptr)
{
    const auto n = reader.DurationFrames();
    std::vector<float> l(n), r(n);
    float* channels[2] = {l.data(), r.data()};
    reader.SetMaxFrames(static_cast<int>(n));
    EXPECT_TRUE(reader.Read(channels, 0, n, false));
    if (right)
        *right = r;
    return l;
}

TEST(LAFReader, MonoFileAt48kHzReadsAsStereoAt44100)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("mono48.wav");
    ASSERT_TRUE(LAFTest::WriteWav(path, {TestSupport::Sine(1000.0, 0.5, 96000, 48000.0)}, 48000.0, 24));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    EXPECT_EQ(reader.FileSampleRate(), 48000);
    EXPECT_EQ(reader.NumChannels(), 2);
    EXPECT_EQ(reader.DurationFrames(), 88200u);
    std::vector<float> right;
    const auto left = ReadAll(reader, &right);
    EXPECT_EQ(left, right);
    const std::span<const float> middle(left.data() + 22050, 44100);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.2);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(middle, 1000.0) / 0.5), 0.0, 0.1);
    // The start is aligned: no filter delay before the tone begins.
    EXPECT_NEAR(left[11], std::sin(2.0 * M_PI * 1000.0 * 11 / 44100.0) * 0.5, 0.02);
}

TEST(LAFReader, ReadsInPiecesGiveTheSameSamplesAsOneReadAndEarlierPositionsSeek)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("noise.wav");
    const auto noise = TestSupport::WhiteNoise(0.5, 20000, 7);
    ASSERT_TRUE(LAFTest::WriteWav(path, {noise, noise}, 44100.0, 24));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    const auto whole = ReadAll(reader);

    std::vector<float> l(1000), r(1000);
    float* channels[2] = {l.data(), r.data()};
    reader.SetMaxFrames(1000);
    for (unsigned long pos : {0ul, 1000ul, 2000ul, 500ul, 15000ul}) {
        TestSupport::AllocationCounter count;
        ASSERT_TRUE(reader.Read(channels, pos, 1000, false));
        EXPECT_EQ(count.Allocations(), 0u);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(l[static_cast<size_t>(i)], whole[pos + static_cast<size_t>(i)]) << pos;
    }
}

TEST(LAFReader, ConvertedFileReadsTheSameAfterASeekBack)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("tone22.wav");
    ASSERT_TRUE(LAFTest::WriteWav(path, {TestSupport::Sine(440.0, 0.5, 22050, 22050.0)}, 22050.0, 16));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    EXPECT_EQ(reader.DurationFrames(), 44100u);
    const auto whole = ReadAll(reader);
    std::vector<float> l(512), r(512);
    float* channels[2] = {l.data(), r.data()};
    reader.SetMaxFrames(512);
    ASSERT_TRUE(reader.Read(channels, 20000, 512, false));
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR(l[static_cast<size_t>(i)], whole[20000 + static_cast<size_t>(i)], 2e-3) << i;
}

TEST(LAFReader, TruncatedAndChannelLessFilesAreRefused)
{
    LAFTest::TempFolder folder;
    const auto good = folder.Path("good.wav");
    ASSERT_TRUE(LAFTest::WriteWav(good, {std::vector<float>(10000, 0.25f)}, 44100.0));
    auto bytes = LAFTest::ReadBytes(good);

    const auto truncated = folder.Path("truncated.wav");
    LAFTest::WriteBytes(truncated, std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    const auto noChannels = folder.Path("nochannels.wav");
    auto patched = bytes;
    // The channel count follows the fmt chunk's id, size and format tag.
    const std::string fmt = "fmt ";
    const auto at = std::search(patched.begin(), patched.end(), fmt.begin(), fmt.end()) - patched.begin();
    ASSERT_LT(static_cast<size_t>(at), patched.size());
    patched[static_cast<size_t>(at) + 10] = 0;
    patched[static_cast<size_t>(at) + 11] = 0;
    LAFTest::WriteBytes(noChannels, patched);
    const auto garbage = folder.Path("garbage.wav");
    LAFTest::WriteBytes(garbage, std::vector<char>(4096, 'x'));

    for (const auto& path : {truncated, noChannels, garbage, folder.Path("missing.wav"), folder.Path("x.m4a")}) {
        AudioEAFReader reader;
        EXPECT_FALSE(reader.Open(path.c_str())) << path;
        EXPECT_EQ(reader.DurationFrames(), 0u);
        float l[4], r[4];
        float* channels[2] = {l, r};
        EXPECT_FALSE(reader.Read(channels, 0, 4, false));
        EXPECT_EQ(AudioEAFReader::GetDurationFramesForPath(path.c_str()), 0u);
    }
    AudioEAFReader reader;
    EXPECT_TRUE(reader.Open(good.c_str()));
    EXPECT_EQ(reader.DurationFrames(), 10000u);
}

} // namespace

namespace {

// Writes a file in one of JUCE's formats; true when it was written.
bool WriteWith(juce::AudioFormat& format, const std::string& path, const std::vector<float>& samples, double rate)
{
    auto stream = std::make_unique<juce::FileOutputStream>(juce::File{juce::String(path)});
    if (!stream->openedOk())
        return false;
    const int bits = format.getPossibleBitDepths().contains(16) ? 16 : format.getPossibleBitDepths()[0];
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), rate, 1, bits, {}, format.getQualityOptions().isEmpty() ? 0 : 5));
    if (!writer)
        return false;
    stream.release();
    const float* channels[1] = {samples.data()};
    return writer->writeFromFloatArrays(channels, 1, static_cast<int>(samples.size()));
}

TEST(LAFReader, EveryJuceFormatReadsAsTheSameToneAt44100)
{
    LAFTest::TempFolder folder;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    struct Case {
        juce::AudioFormat* format;
        const char* name;
        double rate;
        double lengthTolerance;
    };
    const Case cases[] = {{&aiff, "tone.aiff", 44100.0, 0.0}, {&flac, "tone.flac", 32000.0, 1.0}, {&ogg, "tone.ogg", 44100.0, 0.0}};
    for (const auto& c : cases) {
        const auto path = folder.Path(c.name);
        const int frames = static_cast<int>(c.rate);
        ASSERT_TRUE(WriteWith(*c.format, path, TestSupport::Sine(1000.0, 0.5, frames, c.rate), c.rate)) << c.name;
        AudioEAFReader reader;
        ASSERT_TRUE(reader.Open(path.c_str())) << c.name;
        EXPECT_NEAR(static_cast<double>(reader.DurationFrames()), 44100.0, c.lengthTolerance) << c.name;
        const auto left = ReadAll(reader);
        const std::span<const float> middle(left.data() + 11025, 22050);
        EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.2) << c.name;
        EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(middle, 1000.0) / 0.5), 0.0, 0.3) << c.name;
    }
}

} // namespace
