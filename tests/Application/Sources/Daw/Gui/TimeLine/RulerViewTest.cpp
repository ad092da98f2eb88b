// The ruler on the headless host with its virtual clock: bar numbers and ticks at the zoom,
// the loop or punch region's look, and the gestures that set the transport's locators.

#include "Application/Sources/Daw/Gui/TimeLine/LoopHandleView.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerIndicator.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"

#include "DAW/Transport.h"
#include "Support/UI/Host.h"
#include "TimeLineFixture.h"

namespace {

using namespace Platform::UI;
using TestSupport::UI::Host;
using TimeLineTest::kBars;
using TimeLineTest::TimeLineFixture;

constexpr float kTop = 100; // the ruler's place in the window, 768 points wide
constexpr float kHeight = 48;

// What the transport keeps of a locator: whole frames, rounded down to a multiple of 4.
int Frames(float samples) { return static_cast<int>(samples) / 4 * 4; }

class RulerTest : public TimeLineFixture {
protected:
    explicit RulerTest(const std::string& model = "pad") : host(model) {}

    void SetUp() override
    {
        ruler = RulerView::make(*manager, transport, true, Rect(0, kTop, 1000, kHeight));
        host.window().addSubview(ruler);
        Zoom(160); // 80 points a second, sixteenths of 5512.5 samples
    }
    void Zoom(float barWidth, float visibleX = 0)
    {
        SetBarWidth(barWidth);
        ruler->setVisibleWidth(barWidth * kBars);
        ruler->setVisibleX(visibleX);
        ruler->updateView();
        ruler->updateLoopPosition();
    }
    void SetLoop(float start, float end)
    {
        manager->setLoopStart(start);
        manager->setLoopEnd(end);
        ruler->updateLoopPosition();
        ruler->updateLoopColors();
    }
    static Point At(float x) { return {x, kTop + 20}; }
    std::vector<float> Placed(const TickLines& ticks) const
    {
        std::vector<float> xs;
        for (const auto& t : ticks.views())
            if (t->frame().origin.x != -1)
                xs.push_back(t->frame().origin.x);
        return xs;
    }

    Host host;
    Vorn::DAW::Transport transport;
    std::shared_ptr<RulerView> ruler;
};

TEST_F(RulerTest, BarNumbersAndTicksFollowTheZoom)
{
    // 30-point bars: every other bar is labelled, 3 points right of its tick; no beat ticks.
    Zoom(30);
    auto labels = ruler->barLabels();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], (RulerView::Label{3, "1"}));
    EXPECT_EQ(labels[1], (RulerView::Label{63, "3"}));
    EXPECT_EQ(labels[2].text, "5");
    EXPECT_TRUE(Placed(ruler->beatTicks()).empty());

    // 100-point bars, scrolled by 250: bars 3 to 13 are labelled; beat ticks every 25 points,
    // 8 high on the bottom edge.
    Zoom(100, 250);
    labels = ruler->barLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], (RulerView::Label{53, "4"}));
    EXPECT_EQ(labels[1].text, "5");
    EXPECT_EQ(labels.back().text, "13");
    const auto bars = Placed(ruler->barTicks());
    EXPECT_EQ(bars.front(), 50);
    const auto beats = Placed(ruler->beatTicks());
    ASSERT_GE(beats.size(), 3u);
    EXPECT_EQ(beats[0], 25); // bar 3's last beat, at 275
    EXPECT_EQ(beats[1], 75);
    for (const auto& tick : ruler->beatTicks().views()) {
        if (tick->frame().origin.x != -1) {
            EXPECT_EQ(tick->frame(), Rect(tick->frame().origin.x, kHeight - 8, 1, 8));
        }
    }
}

TEST_F(RulerTest, AtMost24BarTicksAnd90BeatTicksShow)
{
    auto wide = RulerView::make(*manager, transport, true, Rect(0, 0, 4000, kHeight));
    SetBarWidth(80);
    wide->setVisibleWidth(80 * kBars);
    wide->updateView();
    EXPECT_EQ(Placed(wide->barTicks()).size(), 24u);
    EXPECT_EQ(Placed(wide->beatTicks()).size(), 90u);
    // Zoomed out, the surplus is parked again at x -1.
    SetBarWidth(100.0f / kBars);
    wide->setVisibleWidth(100);
    wide->updateView();
    EXPECT_LT(Placed(wide->barTicks()).size(), 24u);
    EXPECT_TRUE(Placed(wide->beatTicks()).empty());
    for (const auto& tick : wide->beatTicks().views())
        EXPECT_EQ(tick->frame(), Rect(-1, 0, 1, kHeight));
}

TEST_F(RulerTest, TheRegionsColourTellsLoopFromPunchAndOnFromOff)
{
    struct Case {
        const char* what;
        float start, end;
        bool looping, punch;
        Color color;
    };
    const Case cases[] = {
        {"loop, looping", 0, 441000, true, false, Color::rgba(0, 1, 0, 0.3f)},
        {"loop, not looping", 0, 441000, false, true, Color::rgba(0, 1, 0, 0.2f)},
        {"equal locators: punch, on", 44100, 44100, false, true, Color::rgba(1, 0, 0, 0.4f)},
        {"punch, off", 88200, 44100, true, false, Color::rgba(1, 0, 0, 0.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport.setLooping(c.looping);
        transport.setPunchEnabled(c.punch);
        SetLoop(c.start, c.end);
        EXPECT_EQ(ruler->loopView()->backgroundColor(), c.color);
        EXPECT_EQ(ruler->leftHandle()->fillColor(), c.color);
        EXPECT_EQ(ruler->rightHandle()->fillColor(), c.color);
    }
    // The punch region runs from the second locator to the first.
    EXPECT_EQ(ruler->loopView()->frame(), Rect(80, 0, 80, kHeight - 1));
}

TEST_F(RulerTest, HandlesShowOnRegionsOf60PointsAndUp)
{
    SetLoop(0, 44100 * 59.0f / 80.0f);
    EXPECT_TRUE(ruler->leftHandle()->isHidden());
    EXPECT_TRUE(ruler->rightHandle()->isHidden());
    SetLoop(44100, 44100 * 2);
    EXPECT_FALSE(ruler->leftHandle()->isHidden());
    EXPECT_EQ(ruler->leftHandle()->frame().origin.x, 80);
    EXPECT_EQ(ruler->rightHandle()->frame().origin.x, 160 - RulerView::kHandleWidth);
    // Legs of 24 points on the tablet, in the outer bottom corner.
    EXPECT_EQ(ruler->leftHandle()->trianglePath().bounds(), Rect(0, kHeight - 24, 24, 24));
    EXPECT_EQ(ruler->rightHandle()->trianglePath().bounds(), Rect(30 - 24, kHeight - 24, 24, 24));
    EXPECT_EQ(LoopHandleView(true, false).legLength(), 17);
}

TEST_F(RulerTest, DraggingTheRegionKeepsItsLengthWhileItsStartSnaps)
{
    SetLoop(0, 441000); // 0 to 800 points
    host.drag(At(400), At(437));
    // 37 points is 20,396 samples, nearest the sixteenth at 22,050.
    EXPECT_FLOAT_EQ(manager->loopStart(), 22050);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 22050 + 441000);
    EXPECT_EQ(transport.getLeftLocator(), Frames(22050));
    EXPECT_EQ(transport.getRightLocator(), Frames(463050));
    EXPECT_TRUE(manager->disableAutoScroll());
    EXPECT_EQ(ruler->loopView()->frame().origin.x, 40);

    // Dragged past the start of the timeline it stops at 0, still as long.
    host.drag(At(400), At(200));
    EXPECT_FLOAT_EQ(manager->loopStart(), 0);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 441000);
}

TEST_F(RulerTest, DrawingOnTheRulerMakesALoopRightwardsAndAPunchRegionLeftwards)
{
    SetLoop(0, 44100); // 0 to 80 points, out of the way
    transport.setPunchEnabled(true);
    host.drag(At(600), At(660));
    EXPECT_FLOAT_EQ(manager->loopStart(), 330750); // 600 points: sixteenth 60
    EXPECT_FLOAT_EQ(manager->loopEnd(), 363825);
    EXPECT_EQ(transport.getLeftLocator(), Frames(330750));
    EXPECT_EQ(transport.getRightLocator(), Frames(363825));
    EXPECT_FALSE(transport.isPunchEnabled());
    EXPECT_FALSE(ruler->isInPunchState());

    transport.setLooping(true);
    host.drag(At(740), At(300));
    EXPECT_TRUE(ruler->isInPunchState());
    EXPECT_FLOAT_EQ(manager->loopStart(), 407925);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 165375);
    EXPECT_EQ(transport.getLeftLocator(), Frames(407925));
    EXPECT_EQ(transport.getRightLocator(), Frames(165375));
    EXPECT_FALSE(transport.isLooping());
    EXPECT_EQ(ruler->loopView()->backgroundColor(), Color::rgba(1, 0, 0, 0.2f));
}

TEST_F(RulerTest, DraggingAHandlePastTheOtherTurnsTheLoopIntoAPunchRegion)
{
    SetLoop(88200, 176400); // 160 to 320 points
    transport.setLooping(true);
    // The right handle's outer edge follows the finger: 320 - 200 = 120 points.
    host.drag(At(310), At(110));
    EXPECT_FLOAT_EQ(manager->loopStart(), 88200);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 66150);
    EXPECT_TRUE(ruler->isInPunchState());
    EXPECT_FALSE(transport.isLooping());
    EXPECT_EQ(transport.getRightLocator(), Frames(66150));
}

TEST_F(RulerTest, TapsMoveThePlayheadAndADoubleTapSwitchesLooping)
{
    SetLoop(0, 441000);
    transport.setPunchEnabled(true);
    host.tap(At(200));
    host.advance(0.1);
    host.tap(At(200));
    host.advance(1);
    EXPECT_TRUE(transport.isLooping());
    EXPECT_FALSE(transport.isPunchEnabled());
    EXPECT_TRUE(manager->looping());
    EXPECT_EQ(ruler->loopView()->backgroundColor(), Color::rgba(0, 1, 0, 0.3f));
    EXPECT_EQ(transport.getPositionInFrames(), 0); // the single tap waited and gave way

    host.tap(At(200));
    host.advance(0.1);
    host.tap(At(200));
    host.advance(1);
    EXPECT_FALSE(transport.isLooping());
    EXPECT_FALSE(manager->looping());
    EXPECT_EQ(ruler->loopView()->backgroundColor(), Color::rgba(0, 1, 0, 0.2f));

    host.tap(At(203));
    host.advance(1);
    EXPECT_EQ(transport.getPositionInFrames(), 110250); // 203 points, sixteenth 20

    // On a punch region the double tap switches punch.
    SetLoop(441000, 0);
    host.tap(At(200));
    host.advance(0.1);
    host.tap(At(200));
    host.advance(1);
    EXPECT_TRUE(transport.isPunchEnabled());
    EXPECT_TRUE(manager->looping());
    EXPECT_EQ(ruler->loopView()->backgroundColor(), Color::rgba(1, 0, 0, 0.4f));
}

TEST_F(RulerTest, NothingChangesWhileRecording)
{
    SetLoop(0, 441000);
    transport.enableRecording(true);
    host.drag(At(400), At(480));
    host.drag(At(600), At(660));
    host.tap(At(200));
    host.advance(0.1);
    host.tap(At(200));
    host.advance(1);
    host.tap(At(300));
    host.advance(1);
    EXPECT_FLOAT_EQ(manager->loopStart(), 0);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 441000);
    EXPECT_FALSE(transport.isLooping());
    EXPECT_EQ(transport.getPositionInFrames(), 0);
    EXPECT_FALSE(manager->disableAutoScroll());
}

TEST_F(RulerTest, LocatorsBeyondTheProjectStayFinite)
{
    SetLoop(1e12f, 3e38f);
    ruler->storeLoopParameters();
    EXPECT_EQ(transport.getLeftLocator(), 2147483647 / 4 * 4); // the last whole frames there are
    EXPECT_TRUE(std::isfinite(ruler->loopView()->frame().origin.x));
}

TEST(RulerIndicatorTest, OnlyTheHeadTakesTouches)
{
    for (const bool tablet : {true, false}) {
        auto indicator = RulerIndicator::make(tablet);
        indicator->setFrame(Rect(0, 0, RulerIndicator::kWidth, 400));
        const float head = tablet ? 48 : 30;
        EXPECT_EQ(indicator->hitTest({17, head - 1}), indicator);
        EXPECT_EQ(indicator->hitTest({17, head}), nullptr);
        EXPECT_EQ(indicator->hitTest({17, 300}), nullptr);
    }
}

} // namespace
