#pragma once
// The foot controller's page: the board at the top and, below it, the list of boards the
// scan found or, once a board is connected and set up, the board's controls. A promotion
// covers it on each appearance until a board has once been connected. The Bluetooth
// troubles the engine reports arrive as alerts.

#include "Application/Sources/ExternalControl/Pages/BoardControlsViewController.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDBluetoothDevicesViewController.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDBoardViewController.h"
#include "Application/Sources/ExternalControl/Pages/StoreRouterLink.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ViewController.h"

#include <vector>

namespace Platform::UI {
class ClassRegistry;
class Control;
} // namespace Platform::UI

class ExternalControlStompdeckViewController final : public Platform::UI::ViewController,
                                                     public KelvoSDBluetoothDevicesDelegate {
public:
    static constexpr const char* kClassName = "ExternalControlStompdeckViewController";
    static constexpr const char* kTitle = "Kelvo Stompdeck";
    static constexpr const char* kSetupTitle = "Setup";
    static constexpr const char* kLearnMoreTarget = "LEARNMOREKELVOSTOMPDECK";
    static constexpr const char* kBuyTarget = "BUYKELVOSTOMPDECK";
    static constexpr float kDevicesWidth = 320;
    // The controls reach this far up over the board.
    static constexpr float kControlsOverlap = 20;

    // The settings menu the "Setup" button pushes.
    ExternalControlStompdeckViewController(bool tablet, Platform::UI::ViewController::Ptr settings);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Leaving for another page leaves the board's name unchanged.
    void viewWillDisappear(bool animated) override;

    void onNextPage(Platform::UI::Control* sender = nullptr);
    void onLearnMore(Platform::UI::Control* = nullptr) { StoreRouterLink::open(kLearnMoreTarget, openStore_); }
    void onBuyNow(Platform::UI::Control* = nullptr) { StoreRouterLink::open(kBuyTarget, openStore_); }
    // Where the promotion's store pages open; the system's opener when none is set.
    void setStorePageOpener(StoreRouterLink::Opener opener) { openStore_ = std::move(opener); }
    void displaySettings(Platform::UI::Control* sender = nullptr);
    void displayDevicesList();
    void updateConnectionStatus();

    void bluetoothDevicesViewControllerDidClose(KelvoSDBluetoothDevicesViewController&) override;

    const std::shared_ptr<KelvoSDBluetoothDevicesViewController>& devicesViewController() const { return devices_; }
    const std::shared_ptr<Platform::UI::View>& adPage() const { return adPage_; }
    const std::shared_ptr<Platform::UI::Button>& nextPageButton() const { return nextPage_; }
    const std::shared_ptr<Platform::UI::Button>& learnMoreButton() const { return learnMore_; }
    const std::shared_ptr<Platform::UI::Button>& buyNowButton() const { return buyNow_; }
    const std::shared_ptr<Platform::UI::View>& boardPlaceHolder() const { return boardPlaceHolder_; }
    const std::shared_ptr<KelvoSDBoardViewController>& boardViewController() const { return board_; }
    const std::shared_ptr<BoardControlsViewController>& controlsController() const { return controls_; }
    // The board's controls; shown only while a board is ready.
    std::shared_ptr<Platform::UI::View> controlsView() const { return controls_->view(); }
    // Whether the board is shown as connected and ready.
    bool showsBoardConnected() const { return boardConnected_; }

private:
    void follow(const char* name, void (ExternalControlStompdeckViewController::*action)());
    void alert(const char* title, const char* message, const char* button);
    void stateChanged() { updateConnectionStatus(); }
    void disconnected();
    void notSupported();
    void unauthorized();
    void poweredOff();
    void connectionFailed();
    void dataLost();

    const std::shared_ptr<KelvoSDBluetoothDevicesViewController> devices_;
    const Platform::UI::ViewController::Ptr settings_;
    std::shared_ptr<Platform::UI::View> adPage_;
    std::shared_ptr<Platform::UI::Button> nextPage_, learnMore_, buyNow_;
    StoreRouterLink::Opener openStore_;
    std::shared_ptr<Platform::UI::View> devicesListPanel_;
    std::shared_ptr<Platform::UI::View> boardPlaceHolder_;
    const std::shared_ptr<KelvoSDBoardViewController> board_;
    const std::shared_ptr<BoardControlsViewController> controls_;
    bool boardConnected_ = false;
    std::vector<Platform::NotificationObserver> observers_;
};
