// The tablet footer's in/out meters in a real window under the private X server: while they
// show, levels the engine reads move their pixels, and only theirs, with no click or other
// change to make the window repaint (the window paints its own frames when the interface
// is dirty, so a meter that marks nothing dirty would stay still).

#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(MetersWindow, LevelsTheEngineReadsMoveTheShownMetersAndNothingElse)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    StartedMainScreen screen;
    auto& main = *screen.main;
    WindowHost host(screen.window, 1.0f, "meters");
    UiWindowTest::capture(loop, host);
    UiWindowTest::click(host, *main.showRecorderButton);
    ASSERT_TRUE(loop.RunUntil([&] { return !main.inOutLedsView->isHidden() && main.areMetersRunning(); }, 5s));
    const Image silent = UiWindowTest::capture(loop, host);

    for (float& level : screen.engine.meters)
        level = 0.8f;
    const Image playing = UiWindowTest::capture(loop, host, 600ms);
    const auto d = UiWindowTest::compare(silent, playing);
    ASSERT_GT(d.count, 0u) << "the meters stay still while a note plays";
    const auto& box = *main.inOutLedsView;
    const Rect at = box.convertRectTo(box.bounds(), nullptr);
    EXPECT_GE(d.minX, static_cast<int>(std::floor(at.minX())) - 1);
    EXPECT_GE(d.minY, static_cast<int>(std::floor(at.minY())) - 1);
    EXPECT_LE(d.maxX, static_cast<int>(std::ceil(at.maxX())) + 1);
    EXPECT_LE(d.maxY, static_cast<int>(std::ceil(at.maxY())) + 1);
}
