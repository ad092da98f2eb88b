// The tablet's main screen in a real window under the private X server: a click on the
// recorder button opens the recorder, and a click on its metronome switch turns the click
// on, changing the picture only inside the switch.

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

namespace {

constexpr float kWindowScale = 1.0f;

} // namespace

TEST(RecorderWindow, AClickOnTheRecorderButtonOpensItAndOneOnItsMetronomeSwitchTurnsTheClickOn)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    StartedMainScreen screen({.model = "pad"});
    auto& engine = screen.engine;
    auto& main = screen.main;
    WindowHost host(screen.window, kWindowScale, "recorder");
    UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *main->showRecorderButton, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return main->recorder->isRecorderVisible(); }, 5s)) << "the recorder shows";
    const auto& metronome = main->recorder->metronomeButton;
    ASSERT_NE(metronome, nullptr);
    ASSERT_EQ(metronome->value(), 0.0f);
    const Image shown = UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *metronome, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return engine.getMetronomeActive() == 1; }, 5s));
    EXPECT_EQ(metronome->value(), 1.0f);
    const Image on = UiWindowTest::capture(loop, host);

    const auto d = UiWindowTest::compare(shown, on);
    EXPECT_GT(d.count, 0u) << "the switch lit";
    const Rect box = metronome->convertRectTo(metronome->bounds(), nullptr);
    EXPECT_GE(d.minX, static_cast<int>(std::floor(box.minX() * kWindowScale)));
    EXPECT_GE(d.minY, static_cast<int>(std::floor(box.minY() * kWindowScale)));
    EXPECT_LE(d.maxX, static_cast<int>(std::ceil(box.maxX() * kWindowScale)));
    EXPECT_LE(d.maxY, static_cast<int>(std::ceil(box.maxY() * kWindowScale)));
}
