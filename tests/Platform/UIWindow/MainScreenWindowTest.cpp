// The tablet's main screen in a real window under the private X server: a click on the help
// button from outside lays the main balloons over it, a second click takes them away.

#include "Application/Sources/AppEngine/UXDeferredAlert.h"
#include "Application/Sources/Editions/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/WindowHost.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    if (::access("/usr/bin/xdotool", X_OK) != 0) {
        if (UiWindowTest::PrivateDisplay::required())
            FAIL() << "no xdotool (install the xdotool package: scripts/setup)";
        GTEST_SKIP() << "no xdotool (install the xdotool package: scripts/setup)";
    }
    TestSupport::MessageLoop loop;
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts(sink);
    engine.alertsTarget = &alerts;
    const auto device = *Platform::DeviceInfo::Named("pad");
    const ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device);
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto main = MainViewController::create(product);
    window->setRootViewController(main);
    main->recorder->onDrumEngineSoundsLoaded(nullptr); // the splash goes
    WindowHost host(window, kWindowScale, "main screen");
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
    window->setRootViewController(nullptr);
}
