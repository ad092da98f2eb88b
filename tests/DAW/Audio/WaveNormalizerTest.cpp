/*
 * Checks the mono copy that WaveNormalizer makes of a file's first channel, raised so that its
 * larger peak, positive or negative, reaches full scale. The fixture's helper writes in.wav,
 * forces a run and reads out.wav back for the tests of gain and format. The last two tests drive
 * the normalizer directly, to cover an existing output, a write cut short, unreadable input, and
 * input and output being the same file.
 */
#include "DAW/Audio/WaveNormalizer.h"

#include "DAW/DawTestFiles.h"
#include "DAW/FileSizeLimit.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Vorn::DAW::Audio::WaveNormalizer;

namespace {

class Normalizer : public ::testing::Test {
protected:
    std::filesystem::path In() const { return folder_ / "in.wav"; }
    std::filesystem::path Out() const { return folder_ / "out.wav"; }

    // When no output was written the result has no samples, so callers assert the size before they
    // dereference a minimum or maximum.
    DawTest::ReadAudio Normalise(const std::vector<std::vector<float>>& channels, int bits)
    {
        EXPECT_TRUE(DawTest::WriteWav(In(), channels, bits));
        WaveNormalizer(In().string(), Out().string()).process(true);
        return DawTest::ReadFirstChannel(Out());
    }

    TestSupport::TempFolder folder_;
};

// A sine of the given peak and its negative half scaled by `negative`.
std::vector<float> Sine(int length, float peak, float negative = 1.0f)
{
    std::vector<float> samples(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        const float s = peak * static_cast<float>(std::sin(2.0 * M_PI * 441.0 * i / 44100.0));
        samples[static_cast<std::size_t>(i)] = s < 0.0f ? s * negative : s;
    }
    return samples;
}

} // namespace

TEST_F(Normalizer, MonoCopyOfTheFirstChannelAtFullScale)
{
    // 5,000 samples cross two block boundaries (2,048 and 4,096).
    const auto first = Sine(5000, 0.25f);
    // The gain is 1 / 0.25 = 4. The second channel is louder on purpose: if it set the gain, the
    // first would reach only 0.25 / 0.9, about 0.28.
    const auto out = Normalise({first, Sine(5000, 0.9f)}, 16);
    ASSERT_EQ(out.samples.size(), 5000u);
    EXPECT_EQ(out.channels, 1);
    EXPECT_EQ(out.bits, 16);
    const auto [low, high] = std::minmax_element(out.samples.begin(), out.samples.end());
    EXPECT_NEAR(*high, 1.0f, 1e-3f);
    EXPECT_NEAR(*low, -1.0f, 1e-3f);
    // Every sample, on both sides of each block boundary, is the input's times four.
    for (std::size_t i : {0u, 100u, 2047u, 2048u, 4095u, 4096u, 4999u})
        EXPECT_NEAR(out.samples[i], 4.0f * first[i], 4.0f / 32768.0f) << i;
}

TEST_F(Normalizer, TheLargerNegativePeakSetsTheGainAndNothingClips)
{
    for (int bits : {16, 24, 32}) {
        SCOPED_TRACE(bits);
        // The gain is 1 / 0.5 = 2, which takes +0.25 to 0.5. A gain from the positive peak alone
        // would be 4 and push the negative one to -2.
        const auto out = Normalise({Sine(4410, 0.25f, 2.0f)}, bits); // +0.25, -0.5
        ASSERT_EQ(out.samples.size(), 4410u);
        EXPECT_EQ(out.bits, bits);
        const auto [low, high] = std::minmax_element(out.samples.begin(), out.samples.end());
        EXPECT_NEAR(*low, -1.0f, 1e-4f);
        EXPECT_NEAR(*high, 0.5f, 1e-3f);
        // This matters for the 32-bit file, whose floating-point samples can go beyond full scale;
        // 16-bit and 24-bit ones cannot.
        EXPECT_GE(*low, -1.0f);
    }
}

TEST_F(Normalizer, NearSilenceIsRaisedByAtMostSixtyDecibels)
{
    // Full scale would need a gain of 10,000, or 80 dB. Sixty decibels is 1,000, hence 0.1. At 16
    // bits the input would be about three steps high, too coarse for this tolerance.
    const auto out = Normalise({std::vector<float>(3000, 0.0001f)}, 32);
    ASSERT_EQ(out.samples.size(), 3000u);
    EXPECT_NEAR(out.samples[1500], 0.1f, 1e-5f);
}

TEST_F(Normalizer, ExistingOutputAndFailuresLeaveTheOutputAlone)
{
    ASSERT_TRUE(DawTest::WriteWav(In(), {Sine(5000, 0.5f)}, 16));
    DawTest::WriteText(Out(), "old");
    WaveNormalizer normalizer(In().string(), Out().string());
    normalizer.process(false);
    EXPECT_EQ(DawTest::ReadText(Out()), "old");

    {
        // The whole copy needs 10,000 bytes for its samples alone, so the write fails partway.
        DawTest::FileSizeLimit fullDisk(2000);
        normalizer.process(true);
    }
    EXPECT_FALSE(std::filesystem::exists(Out())) << "forced: the old copy goes, no short one comes";

    DawTest::WriteText(In(), "not audio");
    normalizer.process(true);
    EXPECT_FALSE(std::filesystem::exists(Out()));
    // Only in.wav may remain, since the output was just found to be absent.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "no temporary files";
}

TEST_F(Normalizer, InPlaceReplacesTheFileOnlyWithItsCompleteCopy)
{
    ASSERT_TRUE(DawTest::WriteWav(In(), {Sine(5000, 0.5f)}, 16));
    WaveNormalizer inPlace(In().string(), In().string());
    {
        // Here the old output is also the only input, so a failed run must keep it, unlike the
        // separate output above. A peak still at 0.5 shows that the original survived.
        DawTest::FileSizeLimit fullDisk(2000);
        inPlace.process(true);
    }
    auto kept = DawTest::ReadFirstChannel(In());
    ASSERT_EQ(kept.samples.size(), 5000u);
    EXPECT_NEAR(*std::max_element(kept.samples.begin(), kept.samples.end()), 0.5f, 1e-3f);

    // With the limit gone the same object succeeds, and a gain of 2 takes the peak to full scale.
    inPlace.process(true);
    const auto normalised = DawTest::ReadFirstChannel(In());
    ASSERT_EQ(normalised.samples.size(), 5000u);
    EXPECT_NEAR(*std::max_element(normalised.samples.begin(), normalised.samples.end()), 1.0f, 1e-3f);
}
