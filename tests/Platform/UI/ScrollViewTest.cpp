/*
 * Plays scripted touches and magnify gestures into a scroll view on a test host and checks where
 * the content ends up and which callbacks came. The scene struct puts a drag-counting control, a
 * touch-logging plain view and a zoomable view inside one scroll view, and its drag helper
 * presses, holds, moves and releases while advancing the host's clock. Time passes through those
 * advances, so delays, flick speeds and settling times are exact inputs. Table-driven tests build
 * a fresh scene per case, because offsets and logs would otherwise carry over from one case to the
 * next.
 */
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/Control.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform::UI;

namespace {

// Writes down the touches it is shown.
class TouchLog : public View {
public:
    // Pairs a touch name with the run loop's time. Moves and cancels store 0, so the second value
    // means something for "began" and "ended" alone.
    std::vector<std::pair<std::string, double>> calls;
    void touchesBegan(const Touches&) override { calls.push_back({"began", Platform::RunLoop::main().now()}); }
    void touchesMoved(const Touches&) override { calls.push_back({"moved", 0}); }
    void touchesEnded(const Touches&) override { calls.push_back({"ended", Platform::RunLoop::main().now()}); }
    void touchesCancelled(const Touches&) override { calls.push_back({"cancelled", 0}); }
    // Folds runs of the same name into one entry, so began, moved, moved, ended reads as began,
    // moved, ended. Tests can then compare sequences without depending on how many moves arrived.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (out.empty() || out.back() != c.first)
                out.push_back(c.first);
        return out;
    }
};

// A control that counts the drags it is sent.
class DragCounter : public Control {
public:
    int moves = 0, cancels = 0;
    void touchesMoved(const Touches& t) override
    {
        // Counted before the base class handles the touch. The call is still passed on, so the
        // control's own tracking runs as it would without the counter.
        ++moves;
        Control::touchesMoved(t);
    }
    void touchesCancelled(const Touches& t) override
    {
        ++cancels;
        Control::touchesCancelled(t);
    }
};

// Answers the scroll view's zoom questions with its own view and keeps the callback order. The
// scales list gets one entry per did-zoom and one more from did-end, so its last entry is the
// final scale once a gesture is over.
class ZoomLog : public ScrollViewDelegate {
public:
    View::Ptr zoomed = View::make(Rect(0, 0, 200, 100));
    std::vector<std::string> calls;
    std::vector<float> scales;
    // When set, did-zoom puts the scale back to 1 from inside the callback. If that change were
    // reported through did-zoom again, the two would call each other without end.
    bool resetInside = false;
    View::Ptr viewForZoomingInScrollView(ScrollView&) override { return zoomed; }
    void scrollViewWillBeginZooming(ScrollView&, View&) override { calls.push_back("willBegin"); }
    void scrollViewDidZoom(ScrollView& s) override
    {
        calls.push_back("didZoom");
        // Stored before the reset below, so the list shows the scale the gesture reached and not
        // the 1 it is put back to.
        scales.push_back(s.zoomScale());
        if (resetInside)
            s.setZoomScale(1);
    }
    void scrollViewDidEndZooming(ScrollView&, View&, float scale) override
    {
        calls.push_back("didEnd");
        scales.push_back(scale);
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("didEndDecelerating"); }
};

// A phone window with a 320 x 400 scroll view three pages wide, a control and a plain view.
struct ScrollScene {
    TestSupport::UI::Host host{"phone"};
    std::shared_ptr<ScrollView> scroll = ScrollView::make(Rect(0, 0, 320, 400));
    std::shared_ptr<DragCounter> control = std::make_shared<DragCounter>();
    std::shared_ptr<TouchLog> item = std::make_shared<TouchLog>();
    std::shared_ptr<ZoomLog> log = std::make_shared<ZoomLog>();

    ScrollScene()
    {
        // Three pages of 320 across and exactly one view height down: the largest horizontal
        // offset is 960 - 320 = 640, and there is nothing to scroll vertically.
        scroll->setContentSize({960, 400});
        control->setFrame(Rect(20, 20, 100, 100));
        item->setFrame(Rect(20, 200, 100, 100));
        scroll->addSubview(control);
        scroll->addSubview(item);
        scroll->addSubview(log->zoomed);
        // This view was added last and covers (0, 0) to (200, 100), which overlaps the control.
        // With interaction left on it would take the presses at (70, 70) that are meant for the
        // control.
        log->zoomed->setUserInteractionEnabled(false);
        scroll->setDelegate(log);
        host.window().addSubview(scroll);
    }
    // A drag in the given steps, each the given time apart.
    void drag(Point from, Point by, int steps, double stepSeconds, double holdFirst = 0)
    {
        host.press(from);
        host.advance(holdFirst);
        for (int i = 1; i <= steps; ++i) {
            // Time moves before the finger does, so successive moves have different times and the
            // drag has a definite speed. With by.x = -100 and five steps, the finger is at -20,
            // -40, -60, -80 and -100.
            host.advance(stepSeconds);
            const auto step = static_cast<float>(i), count = static_cast<float>(steps);
            host.move({from.x + by.x * step / count, from.y + by.y * step / count});
        }
        // Released where the last move ended, with no further advance in between, so a fast drag
        // still counts as a flick.
        host.release({from.x + by.x, from.y + by.y});
    }
};

} // namespace

TEST(ScrollView, ADelayedItemGetsItsTouchAfterTheDelayOrAtTheEndOfAQuickTap)
{
    // The hold is how long the finger rests, and beganAt is when the item should first hear of it.
    // A tap of 0.05 s is shorter than the 0.15 s delay, so its "began" is delivered at the
    // release, at 0.05.
    const struct {
        const char* what;
        double hold;
        std::vector<std::string> expected;
        double beganAt;
    } cases[] = {
        {"quick tap", 0.05, {"began", "ended"}, 0.05},
        {"still press", 0.3, {"began", "ended"}, 0.15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollScene s;
        const double start = s.host.clock().now();
        s.host.press({70, 250});
        // Stops just short of the delay to prove that nothing has been delivered yet. A hold of
        // 0.3 is split into 0.149 and 0.151; a hold of 0.05 is used whole and the second advance
        // is 0.
        const double before = std::min(c.hold, 0.149);
        s.host.advance(before);
        EXPECT_TRUE(s.item->calls.empty());
        s.host.advance(c.hold - before);
        s.host.release({70, 250});
        EXPECT_EQ(s.item->names(), c.expected);
        // An assertion that ends the test, because front() on an empty vector is undefined.
        ASSERT_FALSE(s.item->calls.empty());
        EXPECT_NEAR(s.item->calls.front().second - start, c.beganAt, 1e-6);
    }
}

TEST(ScrollView, AQuickDragScrollsAndAStillPressKeepsAControlButNotOtherContent)
{
    // The hold decides who owns the drag. With no hold the scroll view takes it before the content
    // sees a touch; after 0.3 s the touch has been delivered, and then a control keeps it while a
    // plain view loses it.
    const struct {
        const char* what;
        Point from;
        double hold;
        bool scrolls, controlMoves, itemCancelled, itemTouched;
    } cases[] = {
        {"quick drag on the control", {70, 70}, 0, true, false, false, false},
        {"still press on the control, then a drag", {70, 70}, 0.3, false, true, false, false},
        {"quick drag on the item", {70, 250}, 0, true, false, false, false},
        {"still press on the item, then a drag", {70, 250}, 0.3, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollScene s;
        s.drag(c.from, {-100, 0}, 5, 0.02, c.hold);
        EXPECT_EQ(s.scroll->contentOffset().x > 50, c.scrolls) << s.scroll->contentOffset().x;
        EXPECT_EQ(s.control->moves > 0, c.controlMoves);
        // Holds in all four cases: a quick drag never reaches the control, and a held one is not
        // taken away from it.
        EXPECT_EQ(s.control->cancels, 0);
        EXPECT_EQ(!s.item->calls.empty(), c.itemTouched);
        // The empty check comes first because back() needs an element. A cancel in last place
        // shows that the scroll view took over a touch the item had already begun.
        EXPECT_EQ(s.item->names().empty() ? false : s.item->names().back() == "cancelled", c.itemCancelled);
    }
}

TEST(ScrollView, APagedDragLandsOnAPageInTheFlicksDirectionOrTheNearest)
{
    // Speed and distance both matter. Sixty points in 0.03 s turns the page although it is far
    // less than half of 320, while the same distance over 1.2 s falls back. A slow drag of 200
    // passes the halfway mark of 160 and goes on.
    const struct {
        const char* what;
        float startPage;
        Point by;
        int steps;
        double stepSeconds;
        float page;
    } cases[] = {
        {"a flick left", 0, {-60, 0}, 3, 0.01, 1},
        {"a flick right from the second page", 1, {60, 0}, 3, 0.01, 0},
        {"a slow short drag", 0, {-60, 0}, 6, 0.2, 0},
        {"a slow long drag", 0, {-200, 0}, 10, 0.2, 1},
        {"a flick past the last page", 2, {-80, 0}, 3, 0.01, 2},
        {"a long fast drag goes one page only", 0, {-300, 0}, 3, 0.01, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollScene s;
        s.scroll->setPagingEnabled(true);
        s.scroll->setContentOffset({c.startPage * 320, 0});
        s.drag({200, 250}, c.by, c.steps, c.stepSeconds);
        s.host.advance(0.35);
        EXPECT_EQ(s.scroll->contentOffset(), (Point{c.page * 320, 0}));
        EXPECT_FALSE(s.scroll->isDecelerating());
        // One end callback is expected even where the page does not change, such as the slow short
        // drag that returns to page 0.
        EXPECT_EQ(s.log->calls, std::vector<std::string>{"didEndDecelerating"});
    }
}

TEST(ScrollView, AFlickDeceleratesAndStopsAtTheEdge)
{
    ScrollScene s;
    // 120 points in 0.04 s is about 3000 points a second, enough to carry the content to its limit
    // of 640.
    s.drag({300, 250}, {-120, 0}, 4, 0.01);
    const float released = s.scroll->contentOffset().x;
    EXPECT_TRUE(s.scroll->isDecelerating());
    s.host.advance(0.1);
    EXPECT_GT(s.scroll->contentOffset().x, released);
    s.host.advance(5);
    EXPECT_FALSE(s.scroll->isDecelerating());
    EXPECT_EQ(s.scroll->contentOffset(), (Point{640, 0}));
    EXPECT_EQ(s.log->calls, std::vector<std::string>{"didEndDecelerating"});
}

TEST(ScrollView, MagnifyZoomsWithinTheScalesAndAResetInsideDidZoomDoesNotRecurse)
{
    for (const bool resetInside : {false, true}) {
        SCOPED_TRACE(resetInside ? "reset inside did-zoom" : "plain");
        ScrollScene s;
        s.scroll->setMinimumZoomScale(0.5f);
        s.scroll->setMaximumZoomScale(2.0f);
        s.log->resetInside = resetInside;
        s.host.window().magnify({100, 100}, 1.5f, TouchPhase::Began);
        // A magnification of 3 is held at the maximum of 2, and the 0.1 that follows at the
        // minimum of 0.5.
        s.host.window().magnify({100, 100}, 3.0f, TouchPhase::Moved);
        s.host.window().magnify({100, 100}, 0.1f, TouchPhase::Moved);
        s.host.window().magnify({100, 100}, 0.1f, TouchPhase::Ended);
        // Three did-zooms for one began and two moved events. The ended event adds none, and
        // neither does the reset made inside the callback.
        EXPECT_EQ(s.log->calls, (std::vector<std::string>{"willBegin", "didZoom", "didZoom", "didZoom", "didEnd"}));
        const std::vector<float> plain = {1.5f, 2.0f, 0.5f, 0.5f};
        const std::vector<float> reset = {1.5f, 2.0f, 0.5f, 1.0f};
        EXPECT_EQ(s.log->scales, resetInside ? reset : plain);
        if (!resetInside) {
            // The content size follows the zoomed view, 200 x 100 at half scale, and replaces the
            // 960 x 400 set by the scene.
            EXPECT_EQ(s.scroll->contentSize(), (Size{100, 50}));
        }
    }
}

TEST(ScrollView, ADragPastTheEdgeBouncesBackAndDirectionalLockKeepsToOneAxis)
{
    // Past an edge the content follows at half the finger's distance, so 100 points give -50. In
    // the locked case the first step is (-10, -6); the larger horizontal part wins and the
    // vertical part is dropped for the whole drag.
    const struct {
        const char* what;
        bool bounces, lock;
        Size content;
        Point by;
        Point whileDragging, after;
    } cases[] = {
        {"bounce past the left edge", true, false, {960, 400}, {100, 0}, {-50, 0}, {0, 0}},
        {"no bounce", false, false, {960, 400}, {100, 0}, {0, 0}, {0, 0}},
        {"both axes", true, false, {960, 1200}, {-100, -60}, {100, 60}, {100, 60}},
        {"locked to the first axis", true, true, {960, 1200}, {-100, -60}, {100, 0}, {100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollScene s;
        s.scroll->setContentSize(c.content);
        s.scroll->setBounces(c.bounces);
        s.scroll->setDirectionalLockEnabled(c.lock);
        const Point from{200, 250};
        s.host.press(from);
        for (int i = 1; i <= 10; ++i) {
            s.host.advance(0.1);
            const auto step = static_cast<float>(i);
            s.host.move({from.x + c.by.x * step / 10, from.y + c.by.y * step / 10});
        }
        EXPECT_EQ(s.scroll->contentOffset(), c.whileDragging);
        EXPECT_FALSE(s.scroll->verticalIndicatorRect().isEmpty() && s.scroll->horizontalIndicatorRect().isEmpty());
        // Resting before the release takes the speed out of the drag, so the offsets in the last
        // two cases stay as they were. The second after the release leaves time for the bounce
        // back and for the indicators to go.
        s.host.advance(0.3);
        s.host.release({from.x + c.by.x, from.y + c.by.y});
        s.host.advance(1);
        EXPECT_EQ(s.scroll->contentOffset(), c.after);
        EXPECT_TRUE(s.scroll->verticalIndicatorRect().isEmpty());
        EXPECT_TRUE(s.scroll->horizontalIndicatorRect().isEmpty());
    }
}
