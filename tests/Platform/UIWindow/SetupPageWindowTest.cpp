// The tablet's setup page in a real window under the private X server, on the program's own
// engine (null device, settings in memory): clicks from outside open the recorder, whose
// meters open the setup page, and a click on the no-feedback switch steps the stored mode
// and redraws only the switch.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "MTK/Nxux/NXFileManager.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(SetupPageWindow, TheMetersOpenTheSetupPageWhoseNoFeedbackClickStepsTheStoredModeAndRedrawsOnlyItsSwitch)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder home;
    NXFileManager files(Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources"));
    auto defaults = Platform::UserDefaults::InMemory();
    // The click steps the stored mode from 0 to 1, never to the automatic mode 2: with that,
    // the headset route's prompt, due a while after start, rightly asks what the user listens
    // on whenever it meets it, which a slow run (the sanitized one) reaches first.
    defaults->SetInteger("noFeedbackMode", 0);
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
    services.audioConfig.inputRoute = "MicrophoneWired"; // a digital input would rest the switch
    KelvoAppEngine engine(services);
    IKelvoAppEngine::setShared(&engine);

    const ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device);
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto main = MainViewController::create(product);
    window->setRootViewController(main);
    main->postCompleteGuiRemoveSplash();
    WindowHost host(window, 1.0f, "setup page");
    loop.RunFor(600ms); // the menu is made after the view

    UiWindowTest::click(host, *main->showRecorderButton);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->inOutLedsView->isHidden(); }, 5s)) << "the meters show";
    UiWindowTest::click(host, *main->inOutLedsView);
    ASSERT_TRUE(loop.RunUntil(
        [&] { return main->setupNavigation->isViewLoaded() && main->setupNavigation->view()->window() != nullptr; },
        5s))
        << "the menu shows the setup page";
    EXPECT_EQ(main->menuButton->value(), 1.0f);

    auto& setup = *main->setup;
    ASSERT_NE(setup.noFeedback, nullptr);
    ASSERT_TRUE(setup.noFeedback->isEnabled()) << "input route " << engine.currentInputRoute();
    const int before = engine.noFeedbackMode();
    const Image shown = UiWindowTest::capture(loop, host);
    UiWindowTest::click(host, *setup.noFeedback);
    const int after = (before + 1) % 3;
    ASSERT_TRUE(loop.RunUntil([&] { return engine.noFeedbackMode() == after; }, 5s));
    EXPECT_EQ(defaults->IntegerForKey("noFeedbackMode"), after);
    const Image stepped = UiWindowTest::capture(loop, host);

    // Only the page is looked at: the recorder beneath it keeps its live meters going.
    const Rect page = setup.view()->convertRectTo(setup.view()->bounds(), nullptr);
    const auto d = UiWindowTest::compare(shown, stepped,
                                         {static_cast<int>(page.minX()), static_cast<int>(page.minY()),
                                          static_cast<int>(page.maxX()), static_cast<int>(page.maxY())});
    EXPECT_GT(d.count, 0u) << "the switch shows its new picture";
    const Rect at = setup.noFeedback->convertRectTo(setup.noFeedback->bounds(), nullptr);
    EXPECT_GE(d.minX, static_cast<int>(at.minX()) - 1);
    EXPECT_GE(d.minY, static_cast<int>(at.minY()) - 1);
    EXPECT_LE(d.maxX, static_cast<int>(at.maxX()) + 1);
    EXPECT_LE(d.maxY, static_cast<int>(at.maxY()) + 1);
    // Only the headphones question is ruled out: a machine too slow for the effects (a
    // sanitized build under load) may rightly be told they were bypassed.
    for (const auto& alert : sink.Shown())
        EXPECT_EQ(alert.message.find("listening to Tonewell"), std::string::npos)
            << "no headphones question on this route, yet: " << alert.message;

    window->setRootViewController(nullptr);
    IKelvoAppEngine::setShared(nullptr);
}
