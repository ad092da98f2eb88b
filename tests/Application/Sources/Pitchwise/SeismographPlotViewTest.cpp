/*
 * Checks the plot view alone, without a tuner or engine, by comparing the points that trace()
 * returns. In dots mode addDot pushes readings in at the playhead and scrolls the older ones left,
 * and a missing note splits the trace into separate lines. In wave mode setWaveData supplies a
 * pointer and a count, and the samples run leftwards from the right edge. Changing the mode starts
 * over with an empty trace.
 */
#include "Application/Sources/Pitchwise/SeismographPlotView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Platform::UI;

namespace {

// A trace of the tall phone's width and height, with its scale.
std::shared_ptr<SeismographPlotView> plot(bool waveMode, float w = 310, float h = 310)
{
    auto view = std::make_shared<SeismographPlotView>();
    view->setFrame(Rect(0, 0, w, h));
    // The scale is the distance in points from the middle to the 40 cent line, four steps of 32.
    view->setScale(128);
    view->setWaveMode(waveMode);
    return view;
}

} // namespace

TEST(SeismographPlotView, DotsModeKeepsOneReadingPerPointLeftOfThePlayhead)
{
    auto view = plot(false);
    // The playhead keeps 40 points on the right: 310 - 40 = 270.
    ASSERT_EQ(view->dots().size(), 270u);
    // Switching to dots starts an empty trace.
    EXPECT_TRUE(view->trace().empty());
    view->addDot(5);
    ASSERT_EQ(view->dots().size(), 270u);
    auto lines = view->trace();
    ASSERT_EQ(lines.size(), 1u);
    // The newest reading stands at w - 41, reaching back one point; +5 cents sits 32 up.
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_FLOAT_EQ(lines[0][0].x, 268);
    EXPECT_FLOAT_EQ(lines[0][1].x, 269);
    EXPECT_NEAR(lines[0][1].y, 155 - 32, 0.01);
    for (int i = 0; i < 3; ++i)
        view->addDot(-10);
    lines = view->trace();
    ASSERT_EQ(lines.size(), 1u);
    // Four readings plus the point reached back. The first one, +5, has moved from x 269 to 266.
    ASSERT_EQ(lines[0].size(), 5u);
    EXPECT_FLOAT_EQ(lines[0][1].x, 266); // scrolled three points left
    EXPECT_NEAR(lines[0].back().y, 155 + 64, 0.01);
}

TEST(SeismographPlotView, ANoNoteMarkerBreaksTheTraceAndTheNextReadingReachesBackOnePoint)
{
    auto view = plot(false);
    // Both -666 and NaN take up a point but draw nothing. 200 cents is drawn at the height of 100:
    // 0.25 * (1 + log2(100 / 5)) = 1.3305 of the scale, which is above the top edge.
    for (const float cents : {10.0f, 10.0f, -666.0f, -20.0f, -20.0f, NAN, 200.0f})
        view->addDot(cents);
    const auto lines = view->trace();
    ASSERT_EQ(lines.size(), 3u);
    // Readings at x 263, 264 | gap 265 | 266, 267 | NaN gap 268 | 269.
    const std::vector<std::vector<Point>> expected = {
        {{262, 155 - 64}, {263, 155 - 64}, {264, 155 - 64}},
        {{265, 155 + 96}, {266, 155 + 96}, {267, 155 + 96}},
        {{268, 155 - 1.3305f * 128}, {269, 155 - 1.3305f * 128}},
    };
    for (std::size_t l = 0; l < expected.size(); ++l) {
        ASSERT_EQ(lines[l].size(), expected[l].size()) << l;
        for (std::size_t p = 0; p < expected[l].size(); ++p) {
            EXPECT_FLOAT_EQ(lines[l][p].x, expected[l][p].x) << l << "/" << p;
            EXPECT_NEAR(lines[l][p].y, expected[l][p].y, 0.1) << l << "/" << p;
        }
    }
}

TEST(SeismographPlotView, WaveModeDrawsEachSampleFromTheRightEdge)
{
    auto view = plot(true, 310, 300);
    EXPECT_EQ(view->dots().size(), 310u);
    EXPECT_TRUE(view->trace().empty()); // no waveform yet
    const std::vector<float> samples = {0.0f, 0.5f, -0.25f, NAN};
    view->setWaveData(ITunerTools::PitchwiseWave{samples.data(), samples.size()});
    const auto lines = view->trace();
    ASSERT_EQ(lines.size(), 1u);
    // The pen starts at x 311, one point outside, and sample i stands at 310 - i. Around the
    // middle, 150, a sample counts 120 points: 0.5 gives 90 and -0.25 gives 180. Unlike a NaN
    // reading in dots mode, a NaN sample does not break the line but lies on the middle.
    const std::vector<Point> expected = {{311, 150}, {310, 150}, {309, 90}, {308, 180}, {307, 150}};
    ASSERT_EQ(lines[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[0][i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(lines[0][i].y, expected[i].y) << i;
    }
}

TEST(SeismographPlotView, AnEmptyOrOversizedWaveformStaysInsideTheTrace)
{
    auto view = plot(true, 100, 100);
    const std::vector<float> none;
    view->setWaveData(ITunerTools::PitchwiseWave{none.data(), 0});
    EXPECT_TRUE(view->trace().empty());
    // A count without a buffer must be treated as no waveform, since reading it would go through a
    // null pointer.
    view->setWaveData(ITunerTools::PitchwiseWave{nullptr, 50});
    EXPECT_TRUE(view->trace().empty());
    const std::vector<float> long_(5000, 0.1f);
    view->setWaveData(ITunerTools::PitchwiseWave{long_.data(), long_.size()});
    const auto lines = view->trace();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 101u); // the pen's start and the first w samples
    // The hundredth sample stands at 100 - 99 = 1; the other 4900 are left out.
    EXPECT_FLOAT_EQ(lines[0].back().x, 1);
    // Leaving wave mode lets go of the engine's buffer.
    view->setWaveMode(false);
    EXPECT_FALSE(view->hasWaveData());
}
