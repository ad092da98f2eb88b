#pragma once
// The base of the main screen's panels. On a tablet a panel shows as a popover anchored on
// the footer button that opened it, 0.1 s after it is asked; on a phone its view already
// lives in the main screen and is only unhidden or hidden. A tap outside the popover hides
// the panel through hideViewAsPopover, which resets the opener. When the interface is about
// to turn, the popover goes and comes back on the same opener 1.0 s later. Subclasses react
// through the hooks. Main thread only.

#include "Application/Sources/Contracts/IMainViewController.h"
#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/Widgets/UXButton.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>

class PopoverInMainView : public Platform::UI::ViewController, public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr double kShowDelaySeconds = 0.1;
    static constexpr double kReturnAfterTurnSeconds = 1.0;
    // Dark grey, a little see-through, under every panel's popover.
    static Platform::UI::Color popoverBackgroundColor() { return Platform::UI::Color::white(1.0f / 3, 0.8f); }

    std::string className() const override { return "PopoverInMainView"; }

    // The hosting main screen and where the interface's orientation notices are posted.
    void setMainViewController(std::shared_ptr<IMainViewController> main) { mainViewController_ = std::move(main); }
    const std::shared_ptr<IMainViewController>& mainViewController() const { return mainViewController_; }
    void setNotificationCenter(Platform::NotificationCenter* notices) { notices_ = notices; }

    void showViewAsPopover(const std::shared_ptr<UXButton>& opener);
    void hideViewAsPopover();
    // A shown popover holds its panel as the panel holds it; whoever lets the panel go
    // takes the popover away first, without the hiding hooks, or neither is ever freed.
    void releasePopover();

    const std::shared_ptr<Platform::UI::PopoverController>& popover() const { return popover_; }
    const std::shared_ptr<UXButton>& popoverOpener() const { return popoverOpener_; }

    // Hooks.
    virtual Platform::UI::Size popoverContentSize() const { return {320, 395}; }
    virtual void viewInPopoverWillShow() {}
    virtual void viewInPopoverDidShow() {}
    virtual void viewInPopoverWillHide() {}
    virtual void viewInPopoverDidHide() {}
    virtual void viewAsPopoverVisibilityChanged(bool /*visible*/) {}
    // A tap outside the popover: the base hides the panel.
    virtual void viewAsPopoverShouldDismiss() { hideViewAsPopover(); }
    virtual void viewAsNonPopoverHide(bool hidden) { view()->setHidden(hidden); }

    bool popoverControllerShouldDismissPopover(Platform::UI::PopoverController&) override;

private:
    bool isPad();
    void delayedShowViewAsPopover(const std::shared_ptr<UXButton>& opener);
    void presentPopover();
    void willChangeInterfaceOrientation();

    std::shared_ptr<Platform::UI::PopoverController> popover_;
    std::shared_ptr<UXButton> popoverOpener_;
    std::shared_ptr<IMainViewController> mainViewController_;
    Platform::NotificationCenter* notices_ = nullptr;
    Platform::NotificationObserver orientationObserver_;
    NXDelayedCalls delayed_;
};
