// Levels and faders on the headless host: segments lit, absolute and relative tracking,
// quantised segment levels and the vertical cursor fader's precision and readout.

#include "WidgetTestSupport.h"

#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "Platform/UI/Views/Label.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Platform::UI;
using TestSupport::UI::Host;
using WidgetTest::Recorder;

// A horizontal level of `segments` segments 20 points long, loaded as from a layout.
template <typename T = UXLevel>
std::shared_ptr<T> levelOf(Host& host, int segments, Point at = {0, 100})
{
    // The frame is laid out in whole segments, so ten segments give a level 200 points wide and
    // segment k covers x from 20k to 20k + 20.
    auto level = std::make_shared<T>();
    level->setFrame(Rect(at.x, at.y, 20.0f * static_cast<float>(segments), 10));
    // The normal image is one segment wide and the highlighted one spans the whole strip. With ten
    // segments that is 20 against 200 points, the proportion from which the tests expect ten
    // segments.
    level->setImage(Image::filled(20, 10, 1, Color::white(1)), kStateNormal);
    level->setImage(Image::filled(20 * segments, 10, 1, Color::white(0.5f)), kStateHighlighted);
    host.window().addSubview(level);
    // Called by hand because no layout file loads the view here. The frame, both images and the
    // superview are already in place by then.
    level->awakeFromLayout();
    return level;
}

TEST(UXLevel, SegmentsLitAtZeroAndAtOneWithAndWithoutShowingAtZero)
{
    struct Case {
        bool showsAtZero;
        int litAtZero, litAtOne;
        float positionAtOne;
    };
    // Showing at zero uses up one segment for position 0, so ten segments hold positions 0 to 9
    // and value 1 lands on 9. Without it position 0 is dark and the positions run to 10. Both ways
    // value 1 lights the full 200 points.
    for (const Case c : {Case{true, 1, 10, 9}, Case{false, 0, 10, 10}}) {
        Host host("phone");
        auto level = levelOf(host, 10);
        level->setShowsAtZero(c.showsAtZero);
        level->setValue(0);
        EXPECT_EQ(level->shownSegments(), c.litAtZero);
        EXPECT_EQ(level->litWindow().width(), 20.0f * static_cast<float>(c.litAtZero));
        level->setValue(1);
        EXPECT_EQ(level->position(), c.positionAtOne);
        EXPECT_EQ(level->shownSegments(), c.litAtOne);
        EXPECT_EQ(level->litWindow().width(), 200.0f);
    }
}

TEST(UXLevel, AnAbsoluteTouchJumpsToTheTouchedSegment)
{
    Host host("phone");
    auto level = levelOf(host, 10);
    auto events = Recorder::listenTo(*level);
    host.tap({59, 105});
    // The third segment covers x from 40 to 60, so a touch at 59 gives position 2: the position is
    // the segment under the finger, not the nearest edge.
    EXPECT_EQ(level->position(), 2);
    EXPECT_EQ(events->events, std::vector<std::string>{"changed"});
    host.advance(1);
    host.tap({59, 105}); // the same segment again still reports
    EXPECT_EQ(events->events.size(), 2u);
}

TEST(UXLevel, ARelativeDragSlowsAsTheFingerStraysFromTheControl)
{
    struct Case {
        float beside; // points across the axis at the end of the drag
        float moved;
    };
    // The finger travels 40 points along the level, which is two 20-point segments. Straight along
    // the control that moves the position by 2; ending 100 points to the side halves it to 1.
    for (const Case c : {Case{0, 2}, Case{100, 1}}) {
        Host host("phone");
        auto level = levelOf(host, 10, {0, 200});
        // In relative mode the press at x = 30 must not jump to segment 1. The position starts at
        // 0 and only the distance dragged counts, so the full drag ends at 2 rather than at
        // segment 3, where x = 70 lies.
        level->setBeginTrackingIsRelative(true);
        host.press({30, 205});
        host.advance(0.05);
        host.move({70, 205 - c.beside});
        host.release({70, 205 - c.beside});
        EXPECT_EQ(level->position(), c.moved) << c.beside << " beside";
    }
}

TEST(UXSegmentLevel, FiveSegmentsShowingAtZeroReportOnlyQuarters)
{
    Host host("phone");
    auto level = levelOf<UXSegmentLevel>(host, 12);
    // The value's steps are set apart from the 12 drawn segments. Five steps that include zero
    // leave four gaps, so neighbouring values differ by 1 / 4.
    level->setNumberOfSegments(5);
    std::set<float> reported;
    for (int i = 0; i <= 100; ++i) {
        level->setValue(static_cast<float>(i) / 100);
        // The value is read back after the set, so what is collected is the quantised result and
        // not the i / 100 that went in.
        reported.insert(level->value());
    }
    // Taps run from x = 1 to x = 239 on a level 240 points wide, so both end segments are touched
    // as well as those between.
    for (float x = 1; x < 240; x += 7) {
        host.advance(1);
        host.tap({x, 105});
        reported.insert(level->value());
    }
    // Comparing whole sets checks two things at once: no value off the quarters ever came back,
    // and each of the five quarters was reached.
    EXPECT_EQ(reported, (std::set<float>{0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST(UXLevel, WithoutSegmentsItReportsZeroAndIgnoresTouches)
{
    Host host("phone");
    // No image is set, so there is no segment width to count with. A value of 0.5 then reads back
    // as 0, and a drag across the level sends no event.
    auto level = std::make_shared<UXLevel>();
    level->setFrame(Rect(0, 100, 100, 10));
    host.window().addSubview(level);
    level->awakeFromLayout();
    auto events = Recorder::listenTo(*level);
    level->setValue(0.5f);
    host.drag({10, 105}, {90, 105});
    EXPECT_EQ(level->value(), 0);
    EXPECT_TRUE(events->events.empty());
}

std::shared_ptr<UXLevelCursorVerticalBottom> faderOf(Host& host)
{
    auto fader = std::make_shared<UXLevelCursorVerticalBottom>();
    fader->setFrame(Rect(100, 100, 30, 220)); // a 20-point cap on 200 points of travel
    fader->setImage(Image::filled(30, 20, 1, Color::white(1)), kStateNormal);
    host.window().addSubview(fader);
    fader->awakeFromLayout();
    return fader;
}

TEST(UXLevelCursorVerticalBottom, PrecisionHalvesTheCapsTravel50PointsAsideAndTheReadoutFollows)
{
    Host host("phone");
    auto fader = faderOf(host);
    fader->setEnablePrecisionByDistance(true);
    auto readout = std::make_shared<Label>();
    readout->setFrame(Rect(0, 0, 40, 16));
    host.window().addSubview(readout);
    fader->setDisplayWhenTouching(readout, {-50, 2});
    EXPECT_EQ(fader->value(), 0);
    // The cap frame is in the fader's own coordinates. Value 0 rests at the bottom, where the top
    // of the 20-point cap is 220 - 20 = 200.
    EXPECT_EQ(fader->capFrame().minY(), 200);
    // The middle of the cap in window coordinates: x is 100 + 15, and y is the fader's top at 100
    // plus 200 + 10 inside it.
    const Point cap{115, 100 + 210};
    host.press(cap);
    EXPECT_FALSE(readout->isHidden());
    host.advance(0.05);
    host.move({cap.x + 50, cap.y - 40}); // 50 points aside: the cap moves 20
    EXPECT_EQ(fader->capFrame().minY(), 180);
    // The cap has risen 20 of its 200 points of travel, hence 0.1.
    EXPECT_FLOAT_EQ(fader->value(), 0.1f);
    // The readout's top is the cap's top, 180, plus the 2 given as the vertical offset.
    EXPECT_EQ(readout->frame().minY(), 2 + 180.0f);
    fader->setValue(0.9f); // ignored while the cap is held
    EXPECT_FLOAT_EQ(fader->value(), 0.1f);
    host.release({cap.x + 50, cap.y - 40});
    EXPECT_TRUE(readout->isHidden());
    // The same call that was ignored during the drag takes effect once the cap is released.
    fader->setValue(0.9f);
    EXPECT_FLOAT_EQ(fader->value(), 0.9f);
}

TEST(UXLevelCursorVerticalBottom, OnlyATouchOnTheCapDrags)
{
    Host host("phone");
    auto fader = faderOf(host);
    auto events = Recorder::listenTo(*fader);
    // In the window the resting cap covers y from 300 to 320. This drag starts at 120, on the
    // fader but off the cap, so it neither moves the value nor sends an event.
    host.drag({115, 120}, {115, 110}); // the top of the track, far from the cap
    EXPECT_EQ(fader->value(), 0);
    EXPECT_TRUE(events->events.empty());
}

} // namespace
