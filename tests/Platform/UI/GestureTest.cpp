/*
 * Feeds touches to gesture recognizers on two nested views and checks the states they report and
 * the touches the views get to see. Each recognizer added through the scene writes its name and
 * state into one shared log, so the log also shows the order between recognizers. The views keep
 * their own record, which shows when a recognizer took a touch away from them. Time moves with the
 * host's clock, so durations and waiting windows are tested just short of and just past their
 * limits.
 */
#include "Platform/UI/Gestures/LongPressGestureRecognizer.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/PinchGestureRecognizer.h"
#include "Platform/UI/Gestures/SwipeGestureRecognizer.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// Writes down the touches it is shown.
class TouchLog : public View {
public:
    std::vector<std::string> calls;
    void touchesBegan(const Touches&) override { calls.push_back("began"); }
    void touchesMoved(const Touches&) override
    {
        // A run of moves is kept as one entry, so the expected lists do not depend on the number
        // of steps in a drag.
        if (calls.empty() || calls.back() != "moved")
            calls.push_back("moved");
    }
    void touchesEnded(const Touches&) override { calls.push_back("ended"); }
    void touchesCancelled(const Touches&) override { calls.push_back("cancelled"); }
};

// A phone window with a 200 x 200 view at (50, 50) holding a 100 x 100 child at (50, 50).
struct GestureScene {
    TestSupport::UI::Host host{"phone"};
    std::shared_ptr<TouchLog> outer = std::make_shared<TouchLog>();
    std::shared_ptr<TouchLog> inner = std::make_shared<TouchLog>();
    std::vector<std::pair<std::string, GestureState>> log;

    GestureScene()
    {
        outer->setFrame(Rect(50, 50, 200, 200));
        // The child's frame is relative to its parent, so in the window it spans 100 to 200 and
        // (150, 150) is its centre.
        inner->setFrame(Rect(50, 50, 100, 100));
        outer->addSubview(inner);
        host.window().addSubview(outer);
    }
    template <typename R>
    std::shared_ptr<R> add(View& view, const std::string& name)
    {
        auto r = std::make_shared<R>();
        // The action captures the scene's address, so a scene must stay where it was built while
        // its recognizers live.
        r->addAction([this, name](GestureRecognizer& g) { log.push_back({name, g.state()}); });
        view.addGestureRecognizer(r);
        return r;
    }
    std::vector<GestureState> states(const std::string& name) const
    {
        std::vector<GestureState> out;
        // Repeated states are merged: Began, Changed, Changed, Ended comes out with one Changed.
        // Tests that need the exact number of calls look at the log itself.
        for (const auto& [n, s] : log)
            if (n == name && (out.empty() || out.back() != s))
                out.push_back(s);
        return out;
    }
};

using S = GestureState;

} // namespace

TEST(Gestures, ALongPressBeginsAtItsMinimumDuration)
{
    for (const double minimum : {0.1, 0.5, 1.0}) {
        SCOPED_TRACE(minimum);
        GestureScene g;
        auto press = g.add<LongPressGestureRecognizer>(*g.inner, "press");
        press->setMinimumPressDuration(minimum);
        g.host.press({150, 150});
        // Checks 0.01 seconds short of the minimum, then 0.01 past it.
        g.host.advance(minimum - 0.01);
        EXPECT_EQ(press->state(), S::Possible);
        g.host.advance(0.02);
        EXPECT_EQ(press->state(), S::Began);
        // Once the press has begun a move is reported as Changed and does not end it.
        g.host.move({155, 150});
        g.host.release({155, 150});
        EXPECT_EQ(g.states("press"), (std::vector<S>{S::Began, S::Changed, S::Ended}));
        // The view had the touch until the press began, and lost it then.
        EXPECT_EQ(g.inner->calls, (std::vector<std::string>{"began", "cancelled"}));
    }
    GestureScene g;
    auto press = g.add<LongPressGestureRecognizer>(*g.inner, "press");
    g.host.press({150, 150});
    g.host.advance(0.2);
    // A move of 20 points while the press is still waiting makes it fail, and holding on
    // afterwards does not revive it.
    g.host.move({170, 150});
    g.host.advance(1);
    g.host.release({170, 150});
    EXPECT_TRUE(g.log.empty()) << "moving away before the time fails it";
}

TEST(Gestures, ATapWaitingOnADoubleTapFiresOnlyOnceTheDoubleTapWindowHasPassed)
{
    GestureScene g;
    auto single = g.add<TapGestureRecognizer>(*g.inner, "single");
    auto twice = g.add<TapGestureRecognizer>(*g.inner, "double");
    twice->setNumberOfTapsRequired(2);
    // The single tap now holds back its result until the double tap has failed.
    single->requireToFail(twice);

    g.host.tap({150, 150}, 0.05);
    // The wait runs out between 0.34 and 0.36 seconds after the tap, so the two advances stand on
    // either side of it.
    g.host.advance(0.34);
    EXPECT_TRUE(g.log.empty());
    g.host.advance(0.02);
    EXPECT_EQ(g.log, (std::vector<std::pair<std::string, S>>{{"single", S::Ended}}));

    g.log.clear();
    // A long pause keeps the next tap from joining the previous series.
    g.host.advance(1);
    g.host.tap({150, 150}, 0.05);
    g.host.advance(0.1);
    // The second tap arrives after 0.1 seconds and 2 points away, near enough for a double tap.
    // Its success means that the single tap is never reported.
    g.host.tap({152, 150}, 0.05);
    g.host.advance(1);
    EXPECT_EQ(g.log, (std::vector<std::pair<std::string, S>>{{"double", S::Ended}}));
    // Both work again afterwards.
    g.log.clear();
    g.host.advance(1);
    g.host.tap({150, 150}, 0.05);
    g.host.advance(0.4);
    EXPECT_EQ(g.states("single"), std::vector<S>{S::Ended});
}

TEST(Gestures, ATapHeldPastItsMaximumPressFailsAndLetsAWaitingLongPressBegin)
{
    GestureScene g;
    auto twice = g.add<TapGestureRecognizer>(*g.inner, "double");
    twice->setNumberOfTapsRequired(2);
    twice->setMaximumPressDuration(0.2);
    auto press = g.add<LongPressGestureRecognizer>(*g.inner, "press");
    press->setMinimumPressDuration(0.1);
    // The press may begin only after the double tap has failed, even when its own minimum time is
    // up.
    press->requireToFail(twice);

    g.host.press({150, 150});
    // At 0.15 seconds the press has passed its minimum of 0.1, but the double tap can still
    // succeed until 0.2.
    g.host.advance(0.15);
    EXPECT_EQ(press->state(), S::Possible) << "the press waits for the double tap";
    // At 0.21 seconds the double tap fails, and the waiting press begins in the same step without
    // more time or movement.
    g.host.advance(0.06);
    EXPECT_EQ(twice->state(), S::Failed);
    EXPECT_EQ(press->state(), S::Began);
    g.host.release({150, 150});

    // Short taps still make a double tap, and the press never begins.
    g.log.clear();
    g.host.advance(1);
    g.host.tap({150, 150}, 0.05);
    g.host.advance(0.1);
    g.host.tap({150, 150}, 0.05);
    g.host.advance(1);
    EXPECT_EQ(g.log, (std::vector<std::pair<std::string, S>>{{"double", S::Ended}}));
}

TEST(Gestures, APanReportsTranslationAndVelocity)
{
    GestureScene g;
    auto pan = g.add<PanGestureRecognizer>(*g.outer, "pan");
    std::vector<Point> translations;
    Point velocity;
    pan->addAction([&](GestureRecognizer&) {
        // Translation is counted from where the touch came down, not from where the pan was
        // recognized, which is why the first value is 20 and not 0.
        translations.push_back(pan->translationInView(g.outer.get()));
        velocity = pan->velocityInView(g.outer.get());
    });
    // 100 points right in ten steps of 10 ms: 1,000 points a second.
    g.host.drag({100, 100}, {200, 100}, 0.1, 10);
    EXPECT_EQ(g.states("pan"), (std::vector<S>{S::Began, S::Changed, S::Ended}));
    // Steps 2 to 10 make nine calls and the release makes the tenth.
    ASSERT_EQ(translations.size(), 10u); // began on the second step, past 10 points
    EXPECT_EQ(translations.front(), (Point{20, 0}));
    EXPECT_EQ(translations.back(), (Point{100, 0}));
    // The last value recorded comes from the Ended call, so the velocity is still available when
    // the touch lifts.
    EXPECT_NEAR(velocity.x, 1000, 1);
    EXPECT_NEAR(velocity.y, 0, 1e-3);
    // The inner view saw the touch move until the pan began, and lost it then.
    EXPECT_EQ(g.inner->calls, (std::vector<std::string>{"began", "moved", "cancelled"}));
}

TEST(Gestures, RecognizersSeeTouchesFirstNearestFirstAndMayCancelOrHoldThem)
{
    // A cancelling recognizer ends the view's touch with a cancel instead of an end. With delay as
    // well, the touch is held until the tap is recognized and then dropped, so the view sees
    // nothing of it.
    const struct {
        const char* what;
        bool cancels, delays;
        std::vector<std::string> inner;
    } cases[] = {
        {"cancelling", true, false, {"began", "cancelled"}},
        {"not cancelling", false, false, {"began", "ended"}},
        {"delaying and cancelling", true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GestureScene g;
        auto outerTap = g.add<TapGestureRecognizer>(*g.outer, "outer");
        auto innerTap = g.add<TapGestureRecognizer>(*g.inner, "inner");
        for (const auto& t : {outerTap, innerTap}) {
            t->setCancelsTouchesInView(c.cancels);
            t->setDelaysTouchesBegan(c.delays);
        }
        g.host.tap({150, 150});
        // Both recognize the same tap, and the one on the touched view reports before the one on
        // its parent.
        EXPECT_EQ(g.log, (std::vector<std::pair<std::string, S>>{{"inner", S::Ended}, {"outer", S::Ended}}));
        EXPECT_EQ(g.inner->calls, c.inner);
    }
}

TEST(Gestures, DisablingARunningRecognizerCancelsIt)
{
    GestureScene g;
    auto pan = g.add<PanGestureRecognizer>(*g.outer, "pan");
    g.host.press({100, 100});
    g.host.advance(0.01);
    // A 30-point move is well past the pan's threshold, so it is running when it gets disabled.
    g.host.move({130, 100});
    ASSERT_EQ(pan->state(), S::Began);
    // The Cancelled call goes out from within setEnabled, not at the next touch.
    pan->setEnabled(false);
    EXPECT_EQ(g.states("pan"), (std::vector<S>{S::Began, S::Cancelled}));
    // The finger is still down, yet a disabled recognizer must add nothing to its log.
    g.host.move({160, 100});
    g.host.release({160, 100});
    EXPECT_EQ(g.states("pan"), (std::vector<S>{S::Began, S::Cancelled}));
    pan->setEnabled(true);
    g.log.clear();
    // A new touch after enabling goes through the full sequence, so the cancelled one left nothing
    // behind.
    g.host.drag({100, 100}, {200, 100});
    EXPECT_EQ(g.states("pan"), (std::vector<S>{S::Began, S::Changed, S::Ended}));
}

TEST(Gestures, ASwipeIsRecognizedInAPermittedDirectionWithinItsTime)
{
    // The directions are bits and may be combined. The left swipe covers 110 points and the upward
    // one 90, each in 0.1 seconds. The diagonal moves 70 points both ways and counts as neither,
    // and the slow case covers the same path as the first in 2 seconds.
    const struct {
        const char* what;
        unsigned permitted;
        Point to;
        double seconds;
        bool recognized;
    } cases[] = {
        {"left, permitted", kSwipeLeft, {40, 150}, 0.1, true},
        {"left, only right permitted", kSwipeRight, {40, 150}, 0.1, false},
        {"up, up or down permitted", kSwipeUp | kSwipeDown, {150, 60}, 0.1, true},
        {"diagonal", kSwipeLeft, {80, 80}, 0.1, false},
        {"too slow", kSwipeLeft, {40, 150}, 2.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GestureScene g;
        auto swipe = g.add<SwipeGestureRecognizer>(*g.outer, "swipe");
        swipe->setDirection(c.permitted);
        g.host.drag({150, 150}, c.to, c.seconds, 10);
        // Comparing the result with the flag also checks the refusals. A recognized swipe reports
        // Ended alone, with no Began or Changed before it.
        EXPECT_EQ(g.states("swipe") == std::vector<S>{S::Ended}, c.recognized);
    }
}

TEST(Gestures, APinchOfTwoTouchesReportsTheirSpreadAsAScale)
{
    GestureScene g;
    auto pinch = g.add<PinchGestureRecognizer>(*g.outer, "pinch");
    std::vector<float> scales;
    pinch->addAction([&](GestureRecognizer&) { scales.push_back(pinch->scale()); });
    auto& w = g.host.window();
    // The two touches start 40 points apart, and that distance is what a scale of 1 means.
    w.touchBegan(0, {130, 150});
    w.touchBegan(1, {170, 150});
    for (int i = 1; i <= 4; ++i) {
        g.host.advance(0.02);
        // The offset is taken from the starting points, not from the last move. After four steps
        // each touch is 20 points out, so the gap is 80 and the scale 80 / 40 = 2.
        const auto apart = static_cast<float>(5 * i);
        w.touchMoved(0, {130.0f - apart, 150});
        w.touchMoved(1, {170.0f + apart, 150});
    }
    w.touchEnded(0, {110, 150});
    w.touchEnded(1, {190, 150});
    EXPECT_EQ(g.states("pinch"), (std::vector<S>{S::Began, S::Changed, S::Ended}));
    ASSERT_FALSE(scales.empty());
    // The last entry belongs to the Ended call, so lifting the fingers must not disturb the final
    // scale.
    EXPECT_FLOAT_EQ(scales.back(), 2.0f);
}
