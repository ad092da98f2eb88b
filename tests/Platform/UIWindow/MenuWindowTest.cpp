// The tablet's menu in a real window under the private X server, on the program's own engine
// (null device, settings in memory): a click from outside on the menu button shows the menu's
// popover, and a click outside the popover closes it and turns the menu button off.

#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Platform/UIWindow/TabletProgram.h"

#include <gtest/gtest.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(MenuWindow, TheMenuButtonShowsThePopoverAndAClickOutsideClosesItAndTurnsTheButtonOff)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    UiWindowTest::TabletProgram program("menu");
    auto& loop = program.loop;
    auto& host = *program.host;
    auto& main = program.main;
    loop.RunFor(600ms); // the menu is made after the view
    ASSERT_NE(main->menu, nullptr);

    UiWindowTest::click(host, *main->menuButton);
    ASSERT_TRUE(loop.RunUntil([&] { return main->menu->isShown(); }, 5s)) << "the popover shows";
    EXPECT_EQ(main->menuButton->value(), 1.0f);
    const Rect popover = main->menu->popover()->frame();
    const Point outside{popover.minX() > 200 ? 100.0f : popover.maxX() + 100, popover.maxY() - 20};
    ASSERT_FALSE(popover.contains(outside));
    UiWindowTest::clickAt(host, outside);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->menu->isShown(); }, 5s)) << "a click outside closes it";
    EXPECT_EQ(main->menuButton->value(), 0.0f);
}
