// The grid's lines at the zoom thresholds where snapping turns finer, and the timeline's
// sizes and track colours per device.

#include "Application/Sources/Daw/Gui/TimeLine/BarMeasure.h"
#include "Application/Sources/Daw/Gui/TimeLine/GridView.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"

#include "TimeLineFixture.h"

#include <set>

namespace {

using namespace Platform::UI;
using TimeLineTest::kBars;
using TimeLineTest::TimeLineFixture;

class GridTest : public TimeLineFixture {
protected:
    // The x of every line shown, bar lines and subdivision lines apart.
    struct Shown {
        std::vector<float> bars, subs;
    };
    Shown Show(float barWidth, float visibleX = 0)
    {
        grid->setVisibleWidth(barWidth * kBars);
        grid->setVisibleX(visibleX);
        grid->updateView();
        Shown shown;
        for (const auto& line : grid->barLines().views())
            if (line->frame().origin.x != -1)
                shown.bars.push_back(line->frame().origin.x);
        for (const auto& line : grid->subLines().views())
            if (line->frame().origin.x != -1)
                shown.subs.push_back(line->frame().origin.x);
        return shown;
    }

    std::shared_ptr<GridView> grid = GridView::make(*manager, Rect(0, 0, 1000, 300));
};

TEST(BarMeasureTest, BarsPerStepFollowTheBarWidth)
{
    const std::pair<float, float> cases[] = {{0.25f, 256}, {0.3f, 128}, {0.49f, 128}, {0.5f, 64}, {1, 32},
                                             {2, 16},      {4.9f, 16},  {5, 8},       {10, 4},    {19, 4},
                                             {20, 2},      {39, 2},     {40, 1},      {1000, 1}};
    for (const auto& [width, factor] : cases)
        EXPECT_EQ(BarMeasure::getBarWidthScaleFactor(width), factor) << width;
}

TEST_F(GridTest, SubdivisionsAppearWhereSnappingTurnsFiner)
{
    struct Case {
        float barWidth;
        std::size_t bars, subs; // lines shown
    };
    // Over 1000 points: bar lines at every bar start up to the right edge; subdivisions
    // strictly inside, 90 at most (160-point bars would give 93).
    const Case cases[] = {{79, 13, 0}, {80, 13, 37}, {120, 9, 58}, {160, 7, 90}};
    for (const Case& c : cases) {
        const Shown shown = Show(c.barWidth);
        EXPECT_EQ(shown.bars.size(), c.bars) << c.barWidth;
        EXPECT_EQ(shown.bars[1], c.barWidth);
        EXPECT_EQ(shown.subs.size(), c.subs) << c.barWidth;
    }
    // Three, seven and fifteen lines inside a bar.
    EXPECT_EQ(Show(80).subs[2], 60);
    EXPECT_EQ(Show(80).subs[3], 100);
    EXPECT_EQ(Show(120).subs[6], 105);
    EXPECT_EQ(Show(120).subs[7], 135);
    EXPECT_EQ(Show(160).subs[14], 150);
    EXPECT_EQ(Show(160).subs[15], 170);

    // The grid flag decides snapping only.
    manager->setGridActive(false);
    EXPECT_EQ(Show(120).subs.size(), 58u);
}

TEST_F(GridTest, NarrowBarsDrawOneLinePerStepAndScrollingMovesTheLines)
{
    // 0.25-point bars: one line every 256 bars, 64 points apart.
    Shown shown = Show(0.25f);
    EXPECT_EQ(shown.bars, (std::vector<float>{0, 64}));
    EXPECT_TRUE(shown.subs.empty());

    // 30-point bars: a line every 2 bars; scrolled by 45 points the first shown is bar 2.
    shown = Show(30, 45);
    ASSERT_FALSE(shown.bars.empty());
    EXPECT_FLOAT_EQ(shown.bars[0], 60 - 45);
    EXPECT_FLOAT_EQ(shown.bars[1], 120 - 45);

    // Scrolled to the end of a 250-point zoom, the lines still fill the view.
    shown = Show(250, 250 * kBars - 1000);
    EXPECT_EQ(shown.bars.size(), 5u); // the last one on the right edge
    EXPECT_EQ(shown.subs.size(), 60u);
}

TEST_F(GridTest, AtMost24BarLinesShowAndTheRestAreParked)
{
    const Shown shown = Show(20); // 20-point bars: a line every 2 bars, 40 points apart
    EXPECT_EQ(shown.bars.size(), 24u);
    for (const auto& line : grid->barLines().views())
        EXPECT_EQ(line->frame().size, (Size{1, 300}));
    // Without a project length nothing is placed and nothing divides by zero.
    manager->setProjectDuration(0);
    const Shown none = Show(160);
    EXPECT_TRUE(none.bars.empty());
    EXPECT_TRUE(none.subs.empty());
}

TEST(TimeLineLookTest, SizesFollowTheDeviceAndAnUnknownIdiomTakesThePhones)
{
    struct Case {
        const char* device;
        TimeLineDevice look;
        float zoom, headers, ruler, navigator, strip, wood;
    };
    using Platform::DeviceIdiom;
    const Case cases[] = {
        {"tablet", {DeviceIdiom::Pad, false}, 11, 140, 48, 0, 226, 22},
        {"4-inch phone", {DeviceIdiom::Phone, true}, 8, 0, 33, 51, 80, 0},
        {"3.5-inch phone", {DeviceIdiom::Phone, false}, 8, 0, 30, 54, 80, 0},
        {"unknown", {std::nullopt, false}, 8, 0, 30, 54, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(TimeLineLookAndFeel::preferredInitialZoom(c.look), c.zoom);
        EXPECT_EQ(TimeLineLookAndFeel::preferredHeadersWidth(c.look), c.headers);
        EXPECT_EQ(TimeLineLookAndFeel::preferredRulerHeight(c.look), c.ruler);
        EXPECT_EQ(TimeLineLookAndFeel::preferredNavigatorHeight(c.look), c.navigator);
        EXPECT_EQ(TimeLineLookAndFeel::preferredStripWidth(c.look), c.strip);
        EXPECT_EQ(TimeLineLookAndFeel::preferredWoodWidth(c.look), c.wood);
    }
    EXPECT_EQ(TimeLineDevice::of(*Platform::DeviceInfo::Named("phone")).fourInch, true);
    EXPECT_EQ(TimeLineDevice::of(*Platform::DeviceInfo::Named("phone35")).fourInch, false);
    EXPECT_TRUE(TimeLineDevice::of(*Platform::DeviceInfo::Named("pad")).isPad());
}

TEST(TimeLineLookTest, EachTrackHasItsColoursAndOthersNone)
{
    const auto rgb = [](float r, float g, float b) { return Color::rgba(r / 255, g / 255, b / 255); };
    struct Row {
        int track;
        Color first, second, border;
    };
    const Row rows[] = {
        {0, rgb(81, 111, 199), rgb(55, 85, 173), rgb(97, 125, 255)},
        {1, rgb(127, 207, 48), rgb(101, 182, 22), rgb(181, 255, 85)},
        {2, rgb(246, 190, 38), rgb(220, 164, 12), rgb(255, 200, 77)},
        {3, rgb(224, 41, 41), rgb(198, 15, 15), rgb(255, 83, 83)},
        {4, rgb(39, 198, 198), rgb(14, 173, 173), rgb(72, 255, 255)},
        {5, rgb(34, 188, 130), rgb(8, 162, 104), rgb(85, 255, 186)},
        {6, rgb(168, 60, 227), rgb(142, 34, 201), rgb(214, 109, 255)},
        {7, rgb(188, 12, 114), rgb(188, 12, 114), rgb(255, 88, 176)},
    };
    std::set<std::tuple<float, float, float>> firsts;
    for (const Row& row : rows) {
        EXPECT_EQ(TimeLineLookAndFeel::getColorsForTrack(row.track), (std::vector<Color>{row.first, row.second}))
            << row.track;
        EXPECT_EQ(TimeLineLookAndFeel::getBorderColorForTrack(row.track), row.border) << row.track;
        firsts.insert({row.first.r, row.first.g, row.first.b});
    }
    EXPECT_EQ(firsts.size(), 8u); // every track tells apart
    for (int outside : {-1, 8, 1000}) {
        EXPECT_TRUE(TimeLineLookAndFeel::getColorsForTrack(outside).empty());
        EXPECT_EQ(TimeLineLookAndFeel::getBorderColorForTrack(outside), Color::clear());
    }
}

} // namespace
