// The waveform pieces and the peak data behind them: columns measured against the take's
// peaks, the envelope's height, and peak files written, kept and read as far as they match.

#include "Application/Sources/Daw/Gui/TimeLine/ClipPeaks.h"
#include "Application/Sources/Daw/Gui/TimeLine/WaveformView.h"
#include "ClipsFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace ClipsTest;

PeakData Spike(std::size_t count, std::size_t at, std::uint8_t value, std::uint8_t rest = 0)
{
    PeakData peaks(count, rest);
    peaks[at] = value;
    return peaks;
}

TEST(WaveformResample, EachColumnShowsTheLoudestBlockOfItsStretch)
{
    // 1,000 bytes over 0.5 to 0.6 at width 10: column 0 holds bytes 500 to 510, column 1
    // from 511, column 9 bytes 599 to 609 (into the next piece's stretch).
    struct Case {
        std::size_t spikeAt;
        int column;
    };
    for (const auto& c : {Case{500, 0}, Case{510, 0}, Case{511, 1}, Case{599, 9}, Case{609, 9}}) {
        const auto peaks = Spike(1000, c.spikeAt, 200);
        const auto columns = WaveformView::resample(&peaks, 0.5f, 0.6f, 10);
        ASSERT_EQ(columns.size(), 10u);
        EXPECT_EQ(columns[static_cast<std::size_t>(c.column)], 200) << "spike at " << c.spikeAt;
        int lit = 0;
        for (auto v : columns)
            lit += v != 0;
        EXPECT_EQ(lit, 1) << "spike at " << c.spikeAt;
    }
    // A spike just past column 9's stretch is not shown.
    const auto beyond = Spike(1000, 610, 200);
    EXPECT_EQ(WaveformView::resample(&beyond, 0.5f, 0.6f, 10), PeakData(10, 0));
}

TEST(WaveformResample, NothingIsShownBeyondTheDataOrWithoutIt)
{
    const PeakData loud(1000, 100);
    // 0.95 to 1.05: the fifth column would reach byte 1,005, so it and all after stay 0.
    EXPECT_EQ(WaveformView::resample(&loud, 0.95f, 1.05f, 10), (PeakData{100, 100, 100, 100, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(WaveformView::resample(&loud, 0.0f, 1.0f, 1), PeakData(1, 0)); // a 1-point piece: the middle line
    EXPECT_EQ(WaveformView::resample(nullptr, 0.0f, 1.0f, 4), PeakData(4, 0));
    const PeakData none;
    EXPECT_EQ(WaveformView::resample(&none, 0.0f, 1.0f, 4), PeakData(4, 0));
    EXPECT_EQ(WaveformView::resample(&loud, std::nanf(""), 1.0f, 4), PeakData(4, 0));
    EXPECT_EQ(WaveformView::resample(&loud, -1e30f, 1e30f, 4).size(), 4u);
    EXPECT_EQ(WaveformView::resample(&loud, 0.6f, 0.5f, 4).size(), 4u); // reversed reads only inside
    EXPECT_TRUE(WaveformView::resample(&loud, 0.0f, 1.0f, 0).empty());
}

TEST(WaveformEnvelope, FullScaleFillsTheHalfHeightAboutTheMiddleLine)
{
    // Height 57: the middle line at 28; 255 reaches 28 above and below, 128 about half.
    EXPECT_EQ(WaveformView::amplitude(255, 57), 28);
    EXPECT_EQ(WaveformView::amplitude(128, 57), 14);
    EXPECT_EQ(WaveformView::amplitude(0, 57), 0);
    EXPECT_EQ(WaveformView::amplitude(255, 1), 0);
}

// A take whose block k (128 samples) peaks at (k + 1) / 8 on the first channel (the last,
// shorter block at 1/16), under a louder second channel; block 2 is all negative.
std::vector<std::vector<float>> KnownTake(int samples)
{
    std::vector<float> first(static_cast<std::size_t>(samples), -0.9f), second(first.size(), 1.0f);
    for (int k = 0; k * 128 < samples; ++k)
        if (k != 2)
            first[static_cast<std::size_t>(k * 128 + 5)] = k == 7 ? 0.0625f : static_cast<float>(k + 1) / 8;
    return {first, second};
}

class ClipPeakFiles : public ClipsFixture {};

TEST_F(ClipPeakFiles, TheFirstLayoutWritesTheTakesPeaksOnceBesideIt)
{
    std::filesystem::create_directories(folder / "Audio");
    ASSERT_TRUE(DawTest::WriteWav(folder / "Audio" / "T1_C003.wav", KnownTake(1000), 24));
    Open(WholeTake(0, 1000));
    const auto peakFile = Audio("T1_C003.peak");
    ASSERT_TRUE(std::filesystem::exists(peakFile));
    ASSERT_EQ(lane->clips().size(), 1u);
    const auto& data = lane->clips()[0]->waveData();
    ASSERT_TRUE(data.has_value());
    // trunc(255 x peak), 0 for the negative block; 1,000 samples make 8 blocks.
    EXPECT_EQ(*data, (PeakData{31, 63, 0, 127, 159, 191, 223, 15}));

    // Kept: a second view reads what is there rather than writing it again.
    std::ofstream(peakFile, std::ios::binary | std::ios::trunc) << std::string(8, '\x07');
    lane->destroyClipForItem(Track().getChild(0).getNode());
    lane->createClipForItem(Track().getChild(0));
    host.window().layoutIfNeeded();
    EXPECT_EQ(*lane->clips()[0]->waveData(), PeakData(8, 7));
}

TEST_F(ClipPeakFiles, APeakFileThatDoesNotMatchItsTakeIsReadOnlyAsFarAsBoth)
{
    std::filesystem::create_directories(folder / "Audio");
    const auto peakFile = folder / "Audio" / "T1_C003.peak";
    const auto take = juce::File((folder / "Audio" / "T1_C003.wav").string());
    // Longer than 1,000 samples need (left from another take): the first 8 bytes.
    std::ofstream(peakFile, std::ios::binary) << std::string(100, '\x09');
    EXPECT_EQ(ClipPeaks::read(take, 1000), PeakData(8, 9));
    // Shorter (damaged): what it holds; columns past it stay 0.
    std::ofstream(peakFile, std::ios::binary | std::ios::trunc) << std::string(3, '\x09');
    EXPECT_EQ(ClipPeaks::read(take, 1000), PeakData(3, 9));
    EXPECT_EQ(ClipPeaks::read(take, 0), PeakData{});
    std::filesystem::remove(peakFile);
    EXPECT_FALSE(ClipPeaks::read(take, 1000).has_value());
}

TEST_F(ClipPeakFiles, AMissingTakeDrawsAFlatLine)
{
    Open(WholeTake(0, 441000));
    const auto& clip = *lane->clips()[0];
    EXPECT_FALSE(clip.waveData().has_value());
    EXPECT_FALSE(std::filesystem::exists(Audio("T1_C003.peak")));
    ASSERT_FALSE(clip.pieces().empty());
    for (const auto& piece : clip.pieces())
        for (auto v : piece->resampled())
            EXPECT_EQ(v, 0);
}

} // namespace
