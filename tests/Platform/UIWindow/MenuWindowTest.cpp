// The tablet's menu in a real window under the private X server, on the program's own engine
// (null device, settings in memory): a click from outside on the menu button shows the menu's
// popover, and a click outside the popover closes it and turns the menu button off.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(MenuWindow, TheMenuButtonShowsThePopoverAndAClickOutsideClosesItAndTurnsTheButtonOff)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder home;
    NXFileManager files(Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources"));
    auto defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts(sink);
    Platform::NotificationCenter notifications;
    const auto device = *Platform::DeviceInfo::Named("pad");
    KelvoAppServices services;
    services.defaults = defaults.get();
    services.files = &files;
    services.alerts = &alerts;
    services.notifications = &notifications;
    services.device = device;
    services.audioConfig.kind = AudioIOConfig::Kind::Null;
    KelvoAppEngine engine(services);
    IKelvoAppEngine::setShared(&engine);

    const ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device);
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto main = MainViewController::create(product);
    window->setRootViewController(main);
    main->postCompleteGuiRemoveSplash();
    WindowHost host(window, 1.0f, "menu");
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

    window->setRootViewController(nullptr);
    IKelvoAppEngine::setShared(nullptr);
}
