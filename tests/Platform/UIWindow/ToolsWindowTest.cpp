// The phone's main screen in a real window under the private X server: a click on the tools
// item of the page strip turns to the tools page, and a click on its metronome switch turns
// the metronome on, changing the picture only inside the switch.

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

// The window, the clicks and the expected box in pixels all take this one scale, so they stay in
// agreement.
constexpr float kWindowScale = 1.0f;

} // namespace

TEST(ToolsWindow, AClickOnTheToolsItemShowsThePageAndOneOnTheMetronomeSwitchTurnsItOn)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    StartedMainScreen screen({.model = "phone", .edition = "tonewellfull", .prepareEngine = [](auto& fake) {
                                  fake.defaults->SetBool(MainViewController::kSlideForMoreViewedKey, true);
                              }});
    auto& engine = screen.engine;
    auto& main = screen.main;
    WindowHost host(screen.window, kWindowScale, "tools page");
    UiWindowTest::capture(loop, host);

    const auto selector = main->mainSelector();
    // The page constant is turned into the item's place in the strip, since the items are indexed
    // by place rather than by page.
    const auto toolsIndex = static_cast<std::size_t>(selector->unmapIndex(MainViewController::kToolsPage));
    const auto toolsItem = selector->items()[toolsIndex]->theButton;
    ASSERT_NE(toolsItem, nullptr);
    UiWindowTest::click(host, *toolsItem, kWindowScale);
    // The wait is for the scroller to reach offset 0, where the tools page lies; a picture taken
    // earlier would bring the scrolling into the comparison below.
    ASSERT_TRUE(loop.RunUntil([&] { return main->scroller->contentOffset().x == 0; }, 5s)) << "the tools page shows";
    const Image page = UiWindowTest::capture(loop, host);

    const auto& metronome = *main->tools->metronomeActive;
    ASSERT_EQ(metronome.value(), 0.0f);
    UiWindowTest::click(host, metronome, kWindowScale);
    // The click has to reach the engine as well as the control, so both are asked.
    ASSERT_TRUE(loop.RunUntil([&] { return engine.metronomeActiveFromTools(); }, 5s));
    EXPECT_EQ(metronome.value(), 1.0f);
    const Image on = UiWindowTest::capture(loop, host);

    const auto d = UiWindowTest::compare(page, on);
    EXPECT_GT(d.count, 0u) << "the switch lit";
    // The box is in window coordinates. Its low edges round down and its high ones up, so a pixel
    // the switch covers only in part still counts as inside: 10.4 to 50.2 allows 10 to 51.
    const Rect box = metronome.convertRectTo(metronome.bounds(), nullptr);
    EXPECT_GE(d.minX, static_cast<int>(std::floor(box.minX() * kWindowScale)));
    EXPECT_GE(d.minY, static_cast<int>(std::floor(box.minY() * kWindowScale)));
    EXPECT_LE(d.maxX, static_cast<int>(std::ceil(box.maxX() * kWindowScale)));
    EXPECT_LE(d.maxY, static_cast<int>(std::ceil(box.maxY() * kWindowScale)));
}
