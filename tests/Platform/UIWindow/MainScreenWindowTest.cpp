// The tablet's main screen in a real window under the private X server: a click on the help
// button from outside lays the main balloons over it, a second click takes them away; a
// click on the first stomp's footswitch bypasses it and changes only that unit's pixels.

#include "Application/Sources/AppEngine/UXDeferredAlert.h"
#include "Application/Sources/Editions/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/WindowHost.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

constexpr float kWindowScale = 1.0f;

void click(WindowHost& host, const View& view)
{
    const Point at = view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr);
    const std::string command = "xdotool mousemove --window " + std::to_string(host.nativeWindowId()) + " " +
                                std::to_string(static_cast<int>(at.x * kWindowScale)) + " " +
                                std::to_string(static_cast<int>(at.y * kWindowScale)) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// The box a view covers in the window, in window pixels.
struct PixelBox {
    int minX, minY, maxX, maxY;
};

PixelBox boxInWindow(const View& view)
{
    const Rect b = view.bounds();
    const Point a = view.convertPointTo({b.minX(), b.minY()}, nullptr);
    const Point c = view.convertPointTo({b.maxX(), b.maxY()}, nullptr);
    const auto pixel = [](float v) { return static_cast<int>(std::lround(v * kWindowScale)); };
    return {pixel(std::min(a.x, c.x)), pixel(std::min(a.y, c.y)), pixel(std::max(a.x, c.x)), pixel(std::max(a.y, c.y))};
}

bool xdotoolMissing() { return ::access("/usr/bin/xdotool", X_OK) != 0; }

#define MAIN_WINDOW_TEST_NEEDS_XDOTOOL()                                                                               \
    do {                                                                                                               \
        if (xdotoolMissing()) {                                                                                        \
            if (UiWindowTest::PrivateDisplay::required())                                                              \
                FAIL() << "no xdotool (install the xdotool package: scripts/setup)";                                   \
            GTEST_SKIP() << "no xdotool (install the xdotool package: scripts/setup)";                                 \
        }                                                                                                              \
    } while (false)

// The standard tablet edition's main screen in its window, the splash gone, on the fake
// engine with alerts kept.
struct TabletMainScreen {
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    Platform::DeviceInfo device = *Platform::DeviceInfo::Named("pad");
    ProductUI product{std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device};
    std::shared_ptr<Window> window = Window::make(DeviceProfile::fromDevice(device));
    std::shared_ptr<MainViewController> main;

    // `selected` is what the engine answers for each slot's model.
    explicit TabletMainScreen(std::map<int, int> selected = {})
    {
        engine.alertsTarget = &alerts;
        engine.selected = std::move(selected);
        main = MainViewController::create(product);
        window->setRootViewController(main);
        main->recorder->onDrumEngineSoundsLoaded(nullptr); // the splash goes
    }
    ~TabletMainScreen() { window->setRootViewController(nullptr); }
};

Image capture(TestSupport::MessageLoop& loop, WindowHost& host)
{
    loop.RunFor(400ms); // painted, and any balloon has popped in
    std::string error;
    Image captured = host.capture(&error);
    EXPECT_FALSE(captured.isNull()) << error;
    return captured;
}

} // namespace

TEST(MainScreenWindow, AClickOnHelpShowsTheMainBalloonsAndASecondTakesThemAway)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    MAIN_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    TabletMainScreen screen;
    const auto& main = screen.main;
    WindowHost host(screen.window, kWindowScale, "main screen");
    const Image before = capture(loop, host);

    click(host, *main->helpButton);
    ASSERT_TRUE(loop.RunUntil([&] { return main->helpButton->isSelected(); }, 5s));
    ASSERT_EQ(TWTooltips::shared().visiblePanels().size(), 1u);
    EXPECT_EQ(TWTooltips::shared().visiblePanels()[0].panelId, "MainPad");
    const Image withTips = capture(loop, host);
    EXPECT_GT(UiWindowTest::compare(before, withTips).count, 0u);

    click(host, *main->helpButton);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->helpButton->isSelected(); }, 5s));
    const Image after = capture(loop, host);
    const auto d = UiWindowTest::compare(before, after);
    EXPECT_LE(d.count, d.total / 1000) << d.count << " of " << d.total << " pixels differ";
}

TEST(MainScreenWindow, AClickOnTheFirstStompsFootswitchBypassesItAndRedrawsOnlyThatUnit)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    MAIN_WINDOW_TEST_NEEDS_XDOTOOL();
    constexpr int kChorus = 6, kStompSection = 1;
    TestSupport::MessageLoop loop;
    TabletMainScreen screen(std::map<int, int>{{kStompSection, kChorus}});
    auto& unit = *screen.main->stomp0;
    const auto& panel = unit.moduleViewController();
    ASSERT_EQ(panel->nibName(), "StompChorus");
    const auto footswitch = panel->bypassSwitch();
    ASSERT_NE(footswitch, nullptr);
    ASSERT_NE(panel->onOffLed(), nullptr);
    ASSERT_FALSE(panel->onOffLed()->isHidden()) << "the stomp starts on";
    WindowHost host(screen.window, kWindowScale, "main screen");
    const Image before = capture(loop, host);

    click(host, *footswitch);
    ASSERT_TRUE(loop.RunUntil([&] { return panel->onOffLed()->isHidden(); }, 5s)) << "the LED goes out";
    const auto writes = screen.engine.callsNamed("setParameter " + std::to_string(footswitch->tag()));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], "setParameter " + std::to_string(footswitch->tag()) + " 1 1") << "the slot is bypassed";
    const Image after = capture(loop, host);
    const auto d = UiWindowTest::compare(before, after);
    ASSERT_GT(d.count, 0u);
    const PixelBox inside = boxInWindow(*unit.view());
    EXPECT_GE(d.minX, inside.minX);
    EXPECT_GE(d.minY, inside.minY);
    EXPECT_LE(d.maxX, inside.maxX);
    EXPECT_LE(d.maxY, inside.maxY);
}
