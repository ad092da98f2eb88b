/*
 * Checks the arithmetic behind the timeline's movement: zoom limits, content width, scroll
 * offsets, the playhead's frame and the growth of a project. The functions take plain numbers and
 * return results without a view, so each case can be worked out by hand, including input that is
 * zero or not a number.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace TimeLineMotion;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(TimeLineMotion, ZoomStepsStayWithinTheLimits)
{
    struct Case {
        float zoom, step, after;
    };
    // 249 x 2 is held at 250 and 2 x 0.25 at 1. A step that is zero, negative or not a number
    // leaves the zoom alone, while a zoom that is not a number counts as 1.
    for (const auto& c : {Case{249, 2, 250}, Case{2, 0.25f, 1}, Case{11, 1.5f, 16.5f}, Case{11, 0, 11},
                          Case{11, kNaN, 11}, Case{kNaN, 2, 2}, Case{11, -2, 11}})
        EXPECT_FLOAT_EQ(zoomAfterStep(c.zoom, c.step), c.after) << c.zoom << " x " << c.step;
}

TEST(TimeLineMotion, TheContentIsNeverNarrowerThanTheView)
{
    EXPECT_FLOAT_EQ(zoomedWidth(800, 11, 1000), 8800);
    EXPECT_FLOAT_EQ(zoomedWidth(800, 1, 1000), 1000);
    EXPECT_FLOAT_EQ(zoomedWidth(0, 250, 1000), 1000);
    EXPECT_FLOAT_EQ(zoomedWidth(800, kNaN, 1000), 1000);
}

TEST(TimeLineMotion, ThePinchedSampleStaysUnderTheFingers)
{
    // The pinch is 300 points into the view; the sample it held is now at 5000.
    const float offset = offsetKeepingPinch(5000, 2300, 2000, 20000, 1000);
    EXPECT_NEAR(5000 - offset, 300, 1);
    // Near the start and the end the content's edges stop it.
    EXPECT_EQ(offsetKeepingPinch(100, 2300, 2000, 20000, 1000), 0);
    // Keeping the 300 points would give 19600, but the last offset that fills the view is 20000 -
    // 1000.
    EXPECT_EQ(offsetKeepingPinch(19900, 2300, 2000, 20000, 1000), 19000);
    // Content no wider than the view stays at 0.
    EXPECT_EQ(offsetKeepingPinch(900, 100, 0, 800, 1000), 0);
    EXPECT_EQ(offsetKeepingPinch(kNaN, 100, 0, 20000, 1000), 0);
}

TEST(TimeLineMotion, TheIndicatorCentresOnThePlayheadUnderTheRuler)
{
    // 500 - 100 is 400 in the view, less half the width of 34 gives 383. The top is 48 - 33 and
    // the height 585 - 2. The other form is 36 wide and starts 34 above the ruler's lower edge.
    EXPECT_EQ(indicatorFrame(500, 100, 48, 585, true), (Platform::UI::Rect{383, 15, 34, 583}));
    EXPECT_EQ(indicatorFrame(500, 100, 30, 300, false), (Platform::UI::Rect{382, -4, 36, 298}));
}

TEST(TimeLineMotion, AutoScrollKeepsThePlayheadInTheMiddleUntilTheEndShows)
{
    // The middle is at 500, so an indicator at 620 with 3000 scrolled gives 3120. From 8900 an
    // indicator at 600 would need 9000, where the end already shows, so there is no offset.
    struct Case {
        float indicator, visibleX;
        std::optional<float> offset;
    };
    // A 1000-point view on 10,000 points of content.
    for (const auto& c : {Case{400, 0, std::nullopt}, Case{500, 0, 0.0f}, Case{620, 3000, 3120.0f},
                          Case{600, 8900, std::nullopt}, Case{700, 9000, std::nullopt}})
        EXPECT_EQ(autoScrollOffset(c.indicator, c.visibleX, 1000, 10000), c.offset) << c.indicator << " " << c.visibleX;
}

TEST(TimeLineMotion, TheProjectGrowsToSixSecondsPastAPlayheadBeyondItsEnd)
{
    struct Case {
        std::int64_t position;
        int tenths;
        std::optional<int> grown;
    };
    // Lengths are in tenths of a second. The new length counts from the playhead and not from the
    // old length: 400.5 seconds is 4005 tenths, plus 60 makes 4065.
    const std::int64_t end = 360L * 44100;
    for (const auto& c : {Case{end, 3600, std::nullopt}, Case{end + 1, 3600, 3660}, Case{end + 1, 3605, 3660},
                          Case{100L * 44100, 3600, std::nullopt}, Case{0, 0, std::nullopt}, Case{1, 0, 60},
                          Case{400L * 44100 + 22050, 3600, 4065}})
        EXPECT_EQ(grownProjectLength(c.position, c.tenths, 44100), c.grown) << c.position << " " << c.tenths;
    EXPECT_EQ(grownProjectLength(end * 2, 3600, 0), std::nullopt);
}

} // namespace
