/*
 * Shows and hides a panel, as an anchored popover on a tablet or by unhiding its view on a phone.
 * A tablet request waits briefly, then builds the popover and begins watching for rotation; hiding
 * or releasing undoes both. A non-null popover_ means the panel counts as shown, even while it is
 * away during a turn.
 */
#include "Application/Sources/Panels/PopoverInMainView.h"

#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/Window.h"

bool PopoverInMainView::isPad()
{
    // With no main screen, or one not yet in a window, the phone path is taken.
    const auto* window = mainViewController_ ? mainViewController_->view()->window() : nullptr;
    return window && window->profile().isPad();
}

void PopoverInMainView::showViewAsPopover(const std::shared_ptr<UXButton>& opener)
{
    if (!isPad()) {
        viewInPopoverWillShow();
        viewAsNonPopoverHide(false);
        viewInPopoverDidShow();
        viewAsPopoverVisibilityChanged(true);
        return;
    }
    if (popover_)
        return;
    auto self = std::static_pointer_cast<PopoverInMainView>(shared_from_this());
    // The weak pointer keeps a waiting call from holding the panel alive; if the panel is gone,
    // the call does nothing.
    delayed_.performAfterDelay(kShowDelaySeconds, [weak = std::weak_ptr<PopoverInMainView>(self), opener] {
        if (const auto panel = weak.lock())
            panel->delayedShowViewAsPopover(opener);
    });
}

void PopoverInMainView::delayedShowViewAsPopover(const std::shared_ptr<UXButton>& opener)
{
    // Checked again because the state may have changed during the delay, for example through an
    // earlier request that has already shown the popover.
    if (!isPad() || popover_)
        return;
    const Platform::UI::Size size = popoverContentSize();
    // Kept so that the popover can return to the same button after a turn and reset it on hiding.
    popoverOpener_ = opener;
    view()->setHidden(false);
    auto self = std::static_pointer_cast<PopoverInMainView>(shared_from_this());
    popover_ = Platform::UI::PopoverController::make(self);
    popover_->setPopoverContentSize(size);
    popover_->setDelegate(self);
    viewInPopoverWillShow();
    popover_->setBackgroundColor(popoverBackgroundColor());
    setPreferredContentSize(size);
    presentPopover();
    if (notices_)
        orientationObserver_ =
            notices_->AddObserver(Platform::UI::Window::kWillRotateNotice,
                                  [this](const Platform::Notification&) { willChangeInterfaceOrientation(); });
    viewInPopoverDidShow();
    viewAsPopoverVisibilityChanged(true);
}

void PopoverInMainView::presentPopover()
{
    if (!popover_ || !mainViewController_)
        return;
    const auto mainView = mainViewController_->view();
    Platform::UI::Rect from;
    if (popoverOpener_) {
        const auto holder = popoverOpener_->superview();
        // The button's frame is in its superview's coordinates, while the popover is placed in the
        // main view's.
        from = holder ? holder->convertRectTo(popoverOpener_->frame(), mainView.get()) : popoverOpener_->frame();
    }
    popover_->presentFromRect(from, *mainView, Platform::UI::kPopoverArrowAny, false);
}

void PopoverInMainView::hideViewAsPopover()
{
    viewInPopoverWillHide();
    viewAsPopoverVisibilityChanged(false);
    if (isPad()) {
        if (popover_)
            popover_->dismiss(false);
        viewInPopoverDidHide();
        if (popoverOpener_)
            popoverOpener_->setValue(0);
        popover_.reset();
        orientationObserver_.Remove();
        return;
    }
    viewAsNonPopoverHide(true);
    viewInPopoverDidHide();
}

void PopoverInMainView::releasePopover()
{
    if (popover_)
        popover_->dismiss(false);
    popover_.reset();
    orientationObserver_.Remove();
}

bool PopoverInMainView::popoverControllerShouldDismissPopover(Platform::UI::PopoverController&)
{
    // Returning false leaves the closing to the hook, so a subclass can keep the panel open by
    // overriding it.
    if (!popover_)
        return true;
    viewAsPopoverShouldDismiss();
    return false;
}

void PopoverInMainView::willChangeInterfaceOrientation()
{
    if (!popover_)
        return;
    // The controller is dismissed but kept for showing again. If the panel is hidden before the
    // delay ends, popover_ is null and presentPopover returns without showing anything.
    popover_->dismiss(false);
    auto self = std::static_pointer_cast<PopoverInMainView>(shared_from_this());
    delayed_.performAfterDelay(kReturnAfterTurnSeconds, [weak = std::weak_ptr<PopoverInMainView>(self)] {
        if (const auto panel = weak.lock())
            panel->presentPopover();
    });
}
