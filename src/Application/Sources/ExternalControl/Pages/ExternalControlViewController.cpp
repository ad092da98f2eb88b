/*
 * Builds the whole external-control panel and shows it in one of two ways: in a popover on a
 * tablet, or as a subview of the main screen on a phone, where the player footer is hidden
 * meanwhile. open() and close() are a pair that keeps the calling button's value, the popover and
 * panelOpened_ in agreement. A popover that reports its own dismissal goes through the delegate
 * method instead, which resets the same state.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsBacklit.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsExternalControls.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsGlobalControls.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsPedalsCalibration.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDIViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlStompdeckViewController.h"
#include "MTK/Nxux/Widgets/UXButton.h"

using namespace Platform::UI;

namespace {

// The settings pages are made together with their menu, before the panel is first shown.
ViewController::Ptr boardSettingsMenu(bool tablet)
{
    return std::make_shared<BoardSettingsViewController>(
        tablet, BoardSettingsViewController::Pages{std::make_shared<BoardSettingsGlobalControls>(tablet),
                                                   std::make_shared<BoardSettingsBacklit>(),
                                                   std::make_shared<BoardSettingsExternalControls>(),
                                                   std::make_shared<BoardSettingsPedalsCalibration>()});
}

} // namespace

// The tips callback and the MIDI page receive `main` by reference, so the main controller must
// outlive this panel and its pages.
ExternalControlViewController::ExternalControlViewController(IMainViewController& main, bool tablet)
    : main_(main), tablet_(tablet),
      root_(std::make_shared<ExternalControlRootViewController>(
          [&main] { main.closeHelpTips(); },
          std::make_shared<ExternalControlStompdeckViewController>(tablet, boardSettingsMenu(tablet)),
          std::make_shared<ExternalControlMIDIViewController>(main, tablet)))
{
    setPreferredContentSize(kPopoverSize);
}

void ExternalControlViewController::viewDidLoad()
{
    const auto shell = view();
    shell->setAutoresizesSubviews(true);
    navigation_ = std::make_shared<NavigationController>(root_);
    // The navigation controller becomes a child before its view enters the shell.
    addChildViewController(navigation_);
    const auto stack = navigation_->view();
    stack->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    stack->setFrame(shell->bounds());
    auto bar = navigation_->navigationBar();
    bar->setBarStyle(BarStyle::Black);
    bar->setTintColor(Color::white(1));
    shell->addSubview(stack);

    panelOpened_ = false;
    auto& notices = IAppServices::shared().notifications();
    // Other parts of the program can open and close the panel by notice alone, without holding a
    // pointer to it.
    openObserver_ = notices.AddObserver(kOpenNotification, [this](const auto&) { openFromSubPanel(); });
    closeObserver_ = notices.AddObserver(kCloseNotification, [this](const auto&) { close(); });
}

void ExternalControlViewController::viewDidAppear(bool /*animated*/)
{
    if (tablet_)
        main_.closeHelpTips();
}

void ExternalControlViewController::open(const std::shared_ptr<UXButton>& caller)
{
    // A button already held is kept: a later call with another button still anchors the popover to
    // the first one and sets that one's value.
    if (!caller_)
        caller_ = caller;
    const auto mainView = main_.view();
    if (tablet_) {
        // Opening again while the popover is visible keeps the present one instead of stacking a
        // second.
        if (!popover_ || !popover_->isPopoverVisible()) {
            const auto shell = std::static_pointer_cast<ExternalControlViewController>(shared_from_this());
            popover_ = PopoverController::make(shell);
            popover_->setDelegate(shell);
            popover_->setBackgroundColor(Color::white(0.333f, 0.8f));
            // The button's frame is in its superview's coordinates, while the popover is placed in
            // the main view, so it is converted. A button that is missing or outside any view
            // gives an empty rectangle at the origin.
            const Rect from = caller_ && caller_->superview()
                                  ? caller_->superview()->convertRectTo(caller_->frame(), mainView.get())
                                  : Rect{};
            popover_->presentFromRect(from, *mainView, kPopoverArrowAny, true);
        }
    } else {
        const Rect bounds = mainView->bounds();
        // The page leaves a strip free above and below: the height loses both gaps, the origin
        // moves down by the top one alone.
        view()->setFrame({0, kPhoneTopGap, bounds.width(), bounds.height() - kPhoneTopGap - kPhoneBottomGap});
        mainView->addSubview(view());
        main_.setPlayerFooterHidden(true);
    }
    if (caller_)
        caller_->setValue(1);
    panelOpened_ = true;
}

void ExternalControlViewController::close()
{
    // Runs even when the panel is not open, so a stray close notice simply sets the button to 0
    // again.
    if (caller_)
        caller_->setValue(0);
    if (tablet_) {
        // The popover holds the panel: dropping it after each showing breaks that circle.
        if (const auto popover = std::move(popover_))
            popover->dismiss(true);
    } else if (panelOpened_) {
        // Only a page that showed gives the footer back: another panel may hold it.
        main_.setPlayerFooterHidden(false);
        view()->removeFromSuperview();
    }
    panelOpened_ = false;
}

void ExternalControlViewController::releasePopover()
{
    // Moving the pointer out first leaves popover_ empty during the dismissal, while the local
    // copy keeps the popover alive until the call returns. Unlike close(), this neither animates
    // nor touches the button or panelOpened_.
    if (const auto popover = std::move(popover_))
        popover->dismiss(false);
}

void ExternalControlViewController::popoverControllerDidDismissPopover(PopoverController& /*popover*/)
{
    // Dropping the popover here also breaks the circle of ownership, since it holds this panel;
    // the next open() then makes a new one.
    popover_.reset();
    if (caller_)
        caller_->setValue(0);
    panelOpened_ = false;
    if (tablet_)
        main_.displayHelpTipsIfNecessary();
}
