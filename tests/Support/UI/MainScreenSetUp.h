#pragma once
// The main screen against the fake engine, built as the program builds it, for tests and
// benchmarks alike (no test framework here): the engine with alerts kept and a song player,
// the product of an edition on a device model, and the screen. StartedMainScreen also puts
// it in a window of its own with the splash gone, as the program shows it once started.
// Whoever uses them installs the main run loop first (a virtual clock or a message loop).

#include "MTK/Nxux/UXDeferredAlert.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Views/Window.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeSongPlayer.h"

#include <functional>
#include <memory>
#include <string>

struct MainScreenOptions {
    std::string model = "pad";
    std::string edition = "tonewellpadfull";
    bool drums = true;
    bool studio = true;
    // What the engine answers or has stored before the screen is made.
    std::function<void(TestSupport::UI::FakeAppEngine&)> prepareEngine = {};
};

class MainScreenOnFakeEngine {
public:
    explicit MainScreenOnFakeEngine(const MainScreenOptions& options = {})
        : device(Platform::DeviceInfo::Named(options.model).value_or(Platform::DeviceInfo())),
          product(BundleInfo::kIdentifierPrefix + options.edition, device)
    {
        engine.drums = options.drums;
        engine.studio = options.studio;
        engine.alertsTarget = &alerts;
        engine.filePlayerAnswer = &songPlayer;
        if (options.prepareEngine)
            options.prepareEngine(engine);
        main = MainViewController::create(product);
    }
    MainScreenOnFakeEngine(const MainScreenOnFakeEngine&) = delete;
    MainScreenOnFakeEngine& operator=(const MainScreenOnFakeEngine&) = delete;

    Platform::DeviceInfo device;
    TestSupport::UI::FakeSongPlayer songPlayer;
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    ProductUI product;
    std::shared_ptr<MainViewController> main;
};

// The screen as the program shows it once started: the window's root, the splash gone.
inline void showStarted(Platform::UI::Window& window, const std::shared_ptr<MainViewController>& main)
{
    window.setRootViewController(main);
    main->recorder->drumHost().onDrumEngineSoundsLoaded(nullptr);
}

class StartedMainScreen : public MainScreenOnFakeEngine {
public:
    explicit StartedMainScreen(const MainScreenOptions& options = {})
        : MainScreenOnFakeEngine(options),
          window(Platform::UI::Window::make(Platform::UI::DeviceProfile::fromDevice(device)))
    {
        showStarted(*window, main);
    }
    ~StartedMainScreen() { window->setRootViewController(nullptr); }

    std::shared_ptr<Platform::UI::Window> window;
};
