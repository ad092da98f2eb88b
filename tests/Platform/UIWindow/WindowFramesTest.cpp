// What the window paints, frame by frame, in a real window under the private X server: once
// drawn it paints nothing until a view changes, then only the changed box, at most once a
// display refresh however often the box is marked, and an animation runs to its end at the
// display's rate and then stops painting too.

#include "Platform/UI/Constants.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

// A box that counts the times it is drawn. It clips to its bounds, so a repaint elsewhere
// in the window leaves it undrawn.
class CountingBox : public View {
public:
    static std::shared_ptr<CountingBox> make(const Rect& frame)
    {
        auto box = std::make_shared<CountingBox>();
        box->setFrame(frame);
        box->setClipsToBounds(true);
        box->setBackgroundColor(Color::rgba(0.2f, 0.4f, 0.8f));
        return box;
    }
    void draw(Canvas&) override { ++draws; }
    int draws = 0;
};

struct TwoBoxes {
    std::shared_ptr<Window> window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("phone")));
    std::shared_ptr<CountingBox> meter = CountingBox::make(Rect(20, 20, 40, 120));
    std::shared_ptr<CountingBox> other = CountingBox::make(Rect(200, 300, 80, 80));

    TwoBoxes()
    {
        window->setRootViewController(std::make_shared<ViewController>());
        window->rootViewController()->view()->addSubview(meter);
        window->rootViewController()->view()->addSubview(other);
    }

    // Once mapped, the X server asks for the whole window (unless that came before the first
    // paint and joined it): the next frame paints it, and the counts start after that.
    void settle(TestSupport::MessageLoop& loop)
    {
        const int first = other->draws;
        meter->setNeedsDisplay();
        loop.RunUntil([&] { return other->draws > first; }, 1500ms);
    }
};

} // namespace

TEST(WindowFrames, NothingPaintsUntilABoxChangesAndThenOnlyThatBoxAtMostOncePerRefresh)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    TestSupport::MessageLoop loop;
    TwoBoxes scene;
    WindowHost host(scene.window, 1.0f, "frames");
    UiWindowTest::capture(loop, host);
    ASSERT_GT(scene.meter->draws, 0);
    ASSERT_GT(scene.other->draws, 0);
    scene.settle(loop);

    // Many refreshes, and a tick of the peer's, with nothing changing: nothing is drawn.
    const int meterShown = scene.meter->draws, otherShown = scene.other->draws;
    loop.RunFor(1200ms);
    EXPECT_EQ(scene.meter->draws, meterShown);
    EXPECT_EQ(scene.other->draws, otherShown);

    // A meter marked far more often than the display refreshes: its box is drawn at most
    // once a refresh, the rest of the window not at all.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 500ms) {
        scene.meter->setNeedsDisplay();
        loop.RunFor(2ms);
    }
    loop.RunFor(100ms);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int meterFrames = scene.meter->draws - meterShown;
    EXPECT_GT(meterFrames, 0);
    EXPECT_LE(meterFrames, static_cast<int>(seconds * Constants::kDisplayRefreshHz) + 2);
    EXPECT_EQ(scene.other->draws, otherShown);

    // Once the marks stop, so do the paints.
    const int meterSettled = scene.meter->draws;
    loop.RunFor(300ms);
    EXPECT_EQ(scene.meter->draws, meterSettled);
}

TEST(WindowFrames, AnAnimationRunsToItsEndAtTheDisplaysRateAndThenPaintsNothing)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    TestSupport::MessageLoop loop;
    TwoBoxes scene;
    WindowHost host(scene.window, 1.0f, "frames");
    UiWindowTest::capture(loop, host);
    scene.settle(loop);

    constexpr double kSeconds = 0.4;
    const int before = scene.meter->draws;
    bool finished = false;
    const auto start = std::chrono::steady_clock::now();
    Animator::animate(
        kSeconds, [&] { scene.meter->setAlpha(0.25f); }, [&](bool done) { finished = done; });
    ASSERT_TRUE(loop.RunUntil([&] { return finished; }, 5s));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, kSeconds - 0.02);
    EXPECT_FLOAT_EQ(scene.meter->presentedAlpha(), 0.25f);
    // It moved through frames of its own, no more than the display shows.
    const int frames = scene.meter->draws - before;
    EXPECT_GT(frames, 2);
    EXPECT_LE(frames, static_cast<int>(seconds * Constants::kDisplayRefreshHz) + 2);

    loop.RunFor(100ms); // the last frame reaches the screen
    const int settled = scene.meter->draws;
    loop.RunFor(400ms);
    EXPECT_EQ(scene.meter->draws, settled);
}
