#pragma once
// The one panel of every external control: a navigation stack over the chooser. A popover
// beside its caller on a tablet; on a phone a full-width page over the main screen, between
// the status bar and the footer, with the song player's footer out of the way meanwhile.
// It reopens from a sub-page's notice and closes on another, so a page may hand the screen
// to the number keyboard and take it back.

#include "Application/Sources/ExternalControl/Pages/ExternalControlRootViewController.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Navigation/NavigationController.h"

class IMainViewController;
class UXButton;

class ExternalControlViewController final : public Platform::UI::ViewController,
                                            public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr const char* kOpenNotification = "kOpenExternalControlPanel";
    static constexpr const char* kCloseNotification = "kCloseExternalControlPanel";
    static constexpr Platform::UI::Size kPopoverSize{320, 513};
    // The phone's page leaves the status bar above and the footer below.
    static constexpr float kPhoneTopGap = 22, kPhoneBottomGap = 33;

    ExternalControlViewController(IMainViewController& main, bool tablet);
    std::string className() const override { return "ExternalControlViewController"; }

    // A caller is kept only while none is: a sub-page's reopening (no caller) keeps the switch.
    void open(const std::shared_ptr<UXButton>& caller);
    void openFromSubPanel() { open(nullptr); }
    void close();
    bool isOpen() const { return panelOpened_; }

    // A shown popover holds the panel: its owner lets the popover go before it lets the panel go.
    void releasePopover();
    void popoverControllerDidDismissPopover(Platform::UI::PopoverController&) override;

    const std::shared_ptr<ExternalControlRootViewController>& rootViewController() const { return root_; }
    const std::shared_ptr<Platform::UI::NavigationController>& navigationController() const { return navigation_; }
    const std::shared_ptr<Platform::UI::PopoverController>& popover() const { return popover_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    IMainViewController& main_;
    const bool tablet_;
    bool panelOpened_ = false;
    std::shared_ptr<UXButton> caller_;
    std::shared_ptr<Platform::UI::PopoverController> popover_;
    std::shared_ptr<ExternalControlRootViewController> root_;
    std::shared_ptr<Platform::UI::NavigationController> navigation_;
    Platform::NotificationObserver openObserver_, closeObserver_;
};
