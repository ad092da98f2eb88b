#pragma once
// The program's own engine (null device, settings in memory, files in a temporary home) with
// the tablet's main screen in a real window under the private X server: what the window tests
// that click through the program's screens start from. `configure` adjusts the services, and
// through them the settings, before the engine starts.

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <functional>
#include <memory>
#include <string>

namespace UiWindowTest {

struct TabletProgram {
    using Configure = std::function<void(KelvoAppServices&, Platform::UserDefaults&)>;

    explicit TabletProgram(const std::string& title, const Configure& configure = {})
        : files(Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources")),
          engine(std::make_unique<KelvoAppEngine>(servicesFor(configure)))
    {
        IKelvoAppEngine::setShared(engine.get());
        window = Platform::UI::Window::make(Platform::UI::DeviceProfile::fromDevice(device));
        main = MainViewController::create(
            ProductUI(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device));
        window->setRootViewController(main);
        main->postCompleteGuiRemoveSplash();
        host = std::make_unique<Platform::UI::WindowHost>(window, 1.0f, title);
    }

    // The members then go in reverse: the window and the screens before the engine they call.
    ~TabletProgram()
    {
        window->setRootViewController(nullptr);
        IKelvoAppEngine::setShared(nullptr);
    }

    TabletProgram(const TabletProgram&) = delete;
    TabletProgram& operator=(const TabletProgram&) = delete;

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder home;
    NXFileManager files;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    Platform::NotificationCenter notifications;
    const Platform::DeviceInfo device = *Platform::DeviceInfo::Named("pad");
    std::unique_ptr<KelvoAppEngine> engine;
    std::shared_ptr<Platform::UI::Window> window;
    std::shared_ptr<MainViewController> main;
    std::unique_ptr<Platform::UI::WindowHost> host;

private:
    KelvoAppServices servicesFor(const Configure& configure)
    {
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        services.device = device;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        if (configure)
            configure(services, *defaults);
        return services;
    }
};

} // namespace UiWindowTest
