/*
 * Checks that AudioEAFWriter converts float blocks to 16-bit stereo files, WAV or M4A by
 * extension, and that it reports each failure tested here. The calls run in a fixed order:
 * SetMaxFrames, Open, one or more Writes, then Close, which puts the finished file at its name.
 * Several tests therefore look at the target path both before and after Close, or make Close fail
 * on purpose. Results are read back with JUCE or with AudioEAFReader, so the M4A test covers both
 * classes together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>

#include "AudioFileFixtures.h"
#include "DAW/FileSizeLimit.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

namespace {

using LAF::AudioEAFWriter;

TEST(LAFWriter, ConvertsSamplesToSixteenBitsTowardZeroWithinPlusMinus32767)
{
    struct Case {
        float in;
        int16_t out;
    };
    // The scale is 32767 and the fraction is dropped: 0.99999 gives 32766.67 and so 32766, and
    // -0.5 gives -16383.5 and so -16383. Input beyond the range stops at 32767 or -32767; -32768
    // is not expected even for -1.5.
    const Case cases[] = {{1.5f, 32767}, {-1.0f, -32767}, {0.99999f, 32766}, {-1.5f, -32767},
                          {0.0f, 0},     {0.5f, 16383},   {-0.5f, -16383},   {1e-6f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AudioEAFWriter::ToSample(c.in), c.out) << c.in;
    // NaN passes ordinary range comparisons and has no defined conversion to an integer, so it
    // needs its own rule: silence.
    EXPECT_EQ(AudioEAFWriter::ToSample(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(LAFWriter, WavFileHoldsTheConvertedSamples)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("take.WAV"); // the extension in capitals still means WAVE
    AudioEAFWriter writer;
    writer.SetMaxFrames(4);
    ASSERT_TRUE(writer.Open(path.c_str()));
    float left[4] = {1.5f, -1.0f, 0.99999f, 0.25f}, right[4] = {0.0f, 0.5f, -0.5f, -2.0f};
    float* channels[2] = {left, right};
    ASSERT_TRUE(writer.Write(channels, 4));
    EXPECT_EQ(writer.GetWrittenFrames(), 4u);
    // The file is complete at its name only after Close, so the reader below must not be made
    // earlier.
    writer.Close();

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File{juce::String(path)}), true));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->bitsPerSample, 16u);
    EXPECT_EQ(reader->sampleRate, 44100.0);
    ASSERT_EQ(reader->lengthInSamples, 4);
    int l[4], r[4];
    int* dest[2] = {l, r};
    ASSERT_TRUE(reader->read(dest, 2, 0, 4, false));
    const int expectL[4] = {32767, -32767, 32766, 8191}, expectR[4] = {0, 16383, -16383, -32767};
    for (int i = 0; i < 4; ++i) {
        // JUCE hands out integer samples aligned to the top of 32 bits, so the shift brings back
        // the 16-bit value; 0.25 was stored as 8191, from 8191.75.
        EXPECT_EQ(l[i] >> 16, expectL[i]) << i;
        EXPECT_EQ(r[i] >> 16, expectR[i]) << i;
    }
}

TEST(LAFWriter, RefusesUnknownExtensionsWithTheMessage)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("loop.aiff");
    AudioEAFWriter writer;
    testing::internal::CaptureStdout();
    const bool opened = writer.Open(path.c_str());
    // Text still waiting in the C library's buffer has to go out before the capture ends, or the
    // comparison could miss it.
    std::fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed, "File extension not supported for " + path + "\n");
    float x[1] = {0.0f};
    float* channels[2] = {x, x};
    // After a refused Open there is no file to take the samples, so Write has to return false.
    EXPECT_FALSE(writer.Write(channels, 1));
}

TEST(LAFWriter, BlockAboveTheLimitIsRefusedAndNotCounted)
{
    LAFTest::TempFolder folder;
    AudioEAFWriter writer;
    writer.SetMaxFrames(64);
    ASSERT_TRUE(writer.Open(folder.Path("a.wav").c_str()));
    std::vector<float> block(8192, 0.1f);
    float* channels[2] = {block.data(), block.data()};
    EXPECT_FALSE(writer.Write(channels, 8192)); // above the 64 frames given to SetMaxFrames
    EXPECT_EQ(writer.GetWrittenFrames(), 0u);
    // The refused block was not partly written and did not spoil the writer: a block of exactly
    // the limit still goes through and is the only one counted.
    EXPECT_TRUE(writer.Write(channels, 64));
    EXPECT_EQ(writer.GetWrittenFrames(), 64u);
}

TEST(LAFWriter, UnfinishedWriteLeavesTheOldFileInPlace)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("keep.wav");
    ASSERT_TRUE(LAFTest::WriteWav(path, {std::vector<float>(100, 0.5f)}, 44100.0));
    const auto before = LAFTest::ReadBytes(path);
    {
        AudioEAFWriter writer;
        ASSERT_TRUE(writer.Open(path.c_str()));
        EXPECT_EQ(LAFTest::ReadBytes(path), before); // nothing replaced while writing
        // Closing without any Write still puts a new file in place, which is why the bytes differ
        // afterwards.
        writer.Close();
    }
    EXPECT_NE(LAFTest::ReadBytes(path), before); // replaced only once complete
}

TEST(LAFWriter, CloseReportsAFileThatCouldNotBePutInPlace)
{
    LAFTest::TempFolder folder;
    AudioEAFWriter writer;
    EXPECT_TRUE(writer.Close()); // nothing open, nothing lost

    // A folder with something in it stands where the file should go.
    const auto path = folder.Path("taken.wav");
    // A folder that is not empty cannot be replaced by moving a file to its name.
    ASSERT_TRUE(std::filesystem::create_directory(path));
    ASSERT_TRUE(LAFTest::WriteWav(path + "/inside.wav", {std::vector<float>(10, 0.5f)}, 44100.0));
    // Open and Write succeed here in spite of the folder, so the result of Close is the only sign
    // that the file was lost.
    ASSERT_TRUE(writer.Open(path.c_str()));
    std::vector<float> block(64, 0.1f);
    float* channels[2] = {block.data(), block.data()};
    ASSERT_TRUE(writer.Write(channels, 64));
    EXPECT_FALSE(writer.Close());
    EXPECT_TRUE(std::filesystem::is_regular_file(path + "/inside.wav"));
}

// A render or export that did not reach the disk whole must say so: the disk filling up as
// the last buffered bytes go out, or the folder taken away while the file is written. Nothing
// is put at the name then, and the file that was there stays as it was.
TEST(LAFWriter, CloseReportsAFileTheDiskDidNotTakeWhole)
{
    const struct {
        const char* name;
        bool fullDisk;
        bool folderRemoved;
    } cases[] = {{"full disk", true, false}, {"folder removed", false, true}};
    for (const auto& c : cases) {
        LAFTest::TempFolder folder;
        const auto inside = folder.Path("exports");
        ASSERT_TRUE(std::filesystem::create_directory(inside));
        const auto path = inside + "/song.wav";
        ASSERT_TRUE(LAFTest::WriteWav(path, {std::vector<float>(100, 0.5f)}, 44100.0));
        const auto before = LAFTest::ReadBytes(path);
        AudioEAFWriter writer;
        writer.SetMaxFrames(1000);
        ASSERT_TRUE(writer.Open(path.c_str())) << c.name;
        std::vector<float> block(1000, 0.1f); // 4,000 bytes: still in the stream's buffer
        float* channels[2] = {block.data(), block.data()};
        // The write has to succeed first, so that the failure set up next can only appear when
        // Close sends out what is still buffered.
        ASSERT_TRUE(writer.Write(channels, 1000)) << c.name;
        std::optional<DawTest::FileSizeLimit> full;
        // The 2000-byte limit is half of the 4000 bytes waiting. It starts only now because Open
        // and Write should run without it.
        if (c.fullDisk)
            full.emplace(2000);
        if (c.folderRemoved)
            std::filesystem::remove_all(inside);
        EXPECT_FALSE(writer.Close()) << c.name;
        // Lifts the limit before the results are checked, so that it covers Close alone.
        full.reset();
        if (c.fullDisk)
            EXPECT_EQ(LAFTest::ReadBytes(path), before) << c.name;
        else
            EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
}

TEST(LAFWriter, M4AReadsBackAtTheRightLengthAndPitch)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("groove.m4a");
    const int frames = 44100 + 777;
    const auto tone = TestSupport::Sine(1000.0, 0.5, frames);
    AudioEAFWriter writer;
    writer.SetMaxFrames(1000);
    ASSERT_TRUE(writer.Open(path.c_str()));
    std::vector<float> block(1000);
    // 44877 frames make 44 blocks of 1000 and a last one of 877, so a short final block is covered
    // too.
    for (int pos = 0; pos < frames; pos += 1000) {
        const int n = std::min(1000, frames - pos);
        std::copy(tone.begin() + pos, tone.begin() + pos + n, block.begin());
        float* channels[2] = {block.data(), block.data()};
        ASSERT_TRUE(writer.Write(channels, static_cast<unsigned long>(n)));
    }
    EXPECT_EQ(writer.GetWrittenFrames(), static_cast<uint64_t>(frames));
    writer.Close();

    LAF::AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    // The length must match to the frame, although the codec works in blocks and adds padding of
    // its own.
    EXPECT_EQ(reader.DurationFrames(), static_cast<unsigned long>(frames));
    EXPECT_EQ(reader.FileSampleRate(), 44100);
    EXPECT_EQ(LAF::AudioEAFReader::GetDurationFramesForPath(path.c_str()), static_cast<unsigned long>(frames));
    const auto length = reader.DurationFrames();
    std::vector<float> left(length), right(length);
    float* channels[2] = {left.data(), right.data()};
    reader.SetMaxFrames(static_cast<int>(length));
    ASSERT_TRUE(reader.Read(channels, 0, length, false));
    const std::span<const float> middle(left.data() + 4410, 22050);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.5);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(middle, 1000.0) / 0.5), 0.0, 0.5);
    // The encoder's priming is dropped: the decoded tone lines up with what was written.
    std::vector<float> difference(22050);
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = left[4410 + i] - tone[4410 + i];
    // The limit is tight enough to catch a slip of a single frame: at 1000 Hz that alone would
    // leave a difference of 2 * sin(pi * 1000 / 44100), about 14 percent of the tone.
    EXPECT_LT(TestSupport::Rms(difference), 0.05 * TestSupport::Rms(middle));

    // A read back at an earlier position gives the same samples as the first pass.
    std::vector<float> l(512), r(512);
    float* again[2] = {l.data(), r.data()};
    // The whole file has just been read, so this is a seek back from its end.
    ASSERT_TRUE(reader.Read(again, 20000, 512, false));
    for (size_t i = 0; i < 512; ++i)
        ASSERT_NEAR(l[i], left[20000 + i], 1e-4) << i; // the decoder restarts from the top
}

} // namespace
