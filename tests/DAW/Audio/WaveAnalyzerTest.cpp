/*
 * Checks the peak overview that WaveAnalyzer writes beside an audio file, take.peak for take.wav,
 * with one unsigned byte for each block of samples. The fixture's helper writes a take, forces an
 * overview and returns its bytes, while the later tests drive the analyzer themselves to control
 * what is on disk beforehand. Three ways of building are told apart: process(false) keeps an
 * overview that exists, process(true) replaces it, and refresh() replaces it only when its size or
 * age does not fit the audio. Failed writes and unreadable audio are covered too.
 */
#include "DAW/Audio/WaveAnalyzer.h"

#include "DAW/DawTestFiles.h"
#include "DAW/FileSizeLimit.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using Vorn::DAW::Audio::WaveAnalyzer;

namespace {

// The result of the load is ignored, so a missing file gives an empty vector, and a comparison
// with expected bytes then fails instead of crashing.
std::vector<unsigned char> Bytes(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    const auto* data = static_cast<const unsigned char*>(block.getData());
    return {data, data + block.getSize()};
}

class Overview : public ::testing::Test {
protected:
    // Builds the overview of a mono file of the given samples and bit depth.
    std::vector<unsigned char> Of(const std::vector<float>& samples, int bits, int samplesPerPeak = 128)
    {
        const auto wav = folder_ / "take.wav";
        EXPECT_TRUE(DawTest::WriteWav(wav, {samples}, bits));
        WaveAnalyzer analyzer(wav.string(), samplesPerPeak);
        // Forced because every call within a test uses the same take.wav: without it, a second
        // call would get back the overview of the first.
        analyzer.process(true);
        return Bytes(analyzer.getOverviewFile());
    }

    TestSupport::TempFolder folder_;
};

} // namespace

TEST_F(Overview, OneByteForEachBlockOfSamples)
{
    // A started block counts as a whole one: 1,000 / 128 is 7.8 and gives 8 bytes, while 1,024 /
    // 128 is exactly 8 and gives no extra one.
    EXPECT_EQ(Of(std::vector<float>(1000, 0.0f), 16).size(), 8u);
    EXPECT_EQ(Of(std::vector<float>(1024, 0.0f), 16).size(), 8u);
    EXPECT_EQ(Of(std::vector<float>(1, 0.0f), 16).size(), 1u);
    EXPECT_EQ(Of(std::vector<float>(1000, 0.0f), 16, 1000).size(), 1u);
}

TEST_F(Overview, EachByteIsTheBlocksHighestSampleOnTheFirstChannel)
{
    // Blocks of 4: a positive peak, only negative, full scale, a short last block.
    std::vector<float> samples = {0.1f, 0.5f, -0.9f, 0.2f, -0.5f, -1.0f, -0.1f, -0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.25f};
    // Bytes are the peak times 255, rounded down: 0.5 gives 127 and 0.25 gives 63. The highest
    // value counts, not the largest magnitude, so -0.9 does not beat 0.5 and a block of negatives
    // gives 0.
    EXPECT_EQ(Of(samples, 32, 4), (std::vector<unsigned char>{127, 0, 255, 63}));
    // 16-bit full scale is 32,767 / 32,768 of it.
    EXPECT_EQ(Of(samples, 16, 4)[2], 254);
    // Floating-point samples above full scale read as full scale, not a wrapped byte.
    samples[8] = 1.5f;
    // 1.5 x 255 is 382, which would wrap to 126 in one byte.
    EXPECT_EQ(Of(samples, 32, 4)[2], 255);

    // The second channel does not count.
    const auto stereo = folder_ / "stereo.wav";
    ASSERT_TRUE(DawTest::WriteWav(stereo, {{0.5f, 0.5f}, {1.0f, 1.0f}}, 32));
    WaveAnalyzer analyzer(stereo.string(), 128);
    // No stereo.peak exists yet, so an unforced run builds it. Had the second channel counted, the
    // byte would be 255.
    analyzer.process(false);
    EXPECT_EQ(Bytes(analyzer.getOverviewFile()), (std::vector<unsigned char>{127}));
}

TEST_F(Overview, AnExistingOverviewStaysUnlessForced)
{
    const auto wav = folder_ / "take.wav";
    ASSERT_TRUE(DawTest::WriteWav(wav, {std::vector<float>(256, 0.5f)}, 16));
    WaveAnalyzer analyzer(wav.string(), 128);
    EXPECT_EQ(analyzer.getOverviewFile().getFullPathName(), juce::String((folder_ / "take.peak").string()));
    // Three bytes do not fit 256 samples, which need two, yet the unforced run keeps them: it does
    // not compare sizes as refresh() does.
    analyzer.getOverviewFile().replaceWithText("old");

    analyzer.process(false);
    EXPECT_EQ(analyzer.getOverviewFile().loadFileAsString(), "old");

    // A write that fails halfway leaves no overview rather than a short one.
    {
        // The overview needs two bytes and the limit allows one. The scope lifts the limit again
        // before the forced run below, which has to succeed.
        DawTest::FileSizeLimit fullDisk(1);
        analyzer.process(true);
    }
    EXPECT_FALSE(analyzer.getOverviewFile().exists());

    analyzer.process(true);
    EXPECT_EQ(Bytes(analyzer.getOverviewFile()), (std::vector<unsigned char>{127, 127}));
}

TEST_F(Overview, UnreadableAudioWritesNothing)
{
    DawTest::WriteText(folder_ / "notes.wav", "not audio");
    WaveAnalyzer analyzer((folder_ / "notes.wav").string(), 128);
    analyzer.process(false);
    EXPECT_FALSE(analyzer.getOverviewFile().exists());
    WaveAnalyzer missing((folder_ / "missing.wav").string(), 128);
    missing.process(true);
    EXPECT_FALSE(missing.getOverviewFile().exists());

    // Audio named like an overview is left alone, even when forced.
    const auto odd = folder_ / "take.peak";
    ASSERT_TRUE(DawTest::WriteWav(odd, {std::vector<float>(256, 0.5f)}, 16));
    // The overview of take.peak would be take.peak itself, so a forced run would replace the audio
    // with two bytes. The size shows whether that happened.
    const auto size = std::filesystem::file_size(odd);
    WaveAnalyzer(odd.string(), 128).process(true);
    EXPECT_EQ(std::filesystem::file_size(odd), size);
}

TEST_F(Overview, RefreshRebuildsAnOverviewThatDoesNotFitItsAudioAndKeepsOneThatDoes)
{
    // 1,000 samples at 0.5: 8 bytes of 127.
    const std::vector<unsigned char> built(8, 127);
    // The overviews put in place hold sevens, which audio at 0.5 never produces, so the bytes
    // afterwards tell a kept overview from a rebuilt one.
    const struct {
        const char* name;
        std::string before; // the overview beside the take ("-" for none)
        bool olderThanTake;
        std::vector<unsigned char> after;
    } cases[] = {
        {"missing", "-", false, built},
        {"cut short", std::string(3, '\x07'), false, built},
        {"too long", std::string(100, '\x07'), false, built},
        {"left from an older take of that name", std::string(8, '\x07'), true, built},
        {"fitting", std::string(8, '\x07'), false, std::vector<unsigned char>(8, 7)},
    };
    const auto wav = folder_ / "take.wav";
    const auto peak = folder_ / "take.peak";
    for (const auto& c : cases) {
        // Each case starts without the overview the previous one left. Removing a file that is not
        // there is no error.
        std::filesystem::remove(peak);
        ASSERT_TRUE(DawTest::WriteWav(wav, {std::vector<float>(1000, 0.5f)}, 24));
        if (c.before != "-") {
            DawTest::WriteText(peak, c.before);
            const auto take = std::filesystem::last_write_time(wav);
            // Times are set by hand because the overview is written after the take and would never
            // come out older. Equal times count as up to date, as the fitting case shows.
            std::filesystem::last_write_time(peak, c.olderThanTake ? take - std::chrono::seconds(10) : take);
        }
        WaveAnalyzer(wav.string(), 128).refresh();
        EXPECT_EQ(Bytes(juce::File(peak.string())), c.after) << c.name;
    }

    // Audio that cannot be read leaves the overview there is.
    DawTest::WriteText(wav, "not audio");
    // Three bytes would be too short for the take above, but unreadable audio gives no length to
    // judge them by.
    DawTest::WriteText(peak, std::string(3, '\x07'));
    WaveAnalyzer(wav.string(), 128).refresh();
    EXPECT_EQ(Bytes(juce::File(peak.string())), std::vector<unsigned char>(3, 7));
}
