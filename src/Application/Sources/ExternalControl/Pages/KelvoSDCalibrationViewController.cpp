/*
 * Leads the player through storing the minimum and then the maximum of one pedal input, in a small
 * dialog laid over another view. openOver resets the steps, subscribes to the board's notices and
 * starts its calibration. The first OK stores the minimum and moves on to the maximum; the second
 * stores that and closes. Cancel and a Bluetooth power-off also end in close, and open_ keeps late
 * taps and repeated closes from having any effect.
 */
#include "Application/Sources/ExternalControl/Pages/KelvoSDCalibrationViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/StompdeckInfo.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>
#include <utility>

using namespace Platform::UI;
using Self = KelvoSDCalibrationViewController;
namespace Notice = StompdeckNotifications;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

} // namespace

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "okPressed", &Self::okPressed);
    registry.addAction(kClassName, "cancelPressed", &Self::cancelPressed);
    registry.addOutlet(kClassName, "titleLabel", &Self::title_);
    registry.addOutlet(kClassName, "messageLabel", &Self::message_);
    registry.addOutlet(kClassName, "okButton", &Self::ok_);
    registry.addOutlet(kClassName, "cancelButton", &Self::cancel_);
}

// Any input other than 0 is taken as 1, so input_ is 0 or 1 and the texts speak of pedal 1 or 2.
Self::KelvoSDCalibrationViewController(int input, std::function<void()> closed)
    : ViewController(kClassName), input_(input == 0 ? 0 : 1), closed_(std::move(closed))
{
    registerExternalControlClasses();
}

void Self::viewDidLoad()
{
    title_->setText("EXTERNAL PEDAL " + std::to_string(input_ + 1) + " CALIBRATION");
    title_->setFont(Font::boldSystem(14));
    message_->setFont(Font::boldSystem(12));
    const auto self = shared_from_this();
    // The selector strings must match the action names given in registerClass.
    for (const auto& [button, selector] : {std::pair{ok_, "okPressed"}, {cancel_, "cancelPressed"}}) {
        button->setTitleFont(Font::boldSystem(14));
        button->addTarget(self, selector, kTouchUpInside);
    }
}

void Self::openOver(const View::Ptr& parent)
{
    const auto dialog = view();
    const auto bounds = parent->bounds();
    const auto size = dialog->bounds();
    // Centres the dialog at its own size: 280 wide in a parent of 320 starts at x = 20.
    dialog->setFrame(
        {(bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2, size.width(), size.height()});
    // A dialog opened again starts over at the minimum, whatever step it was left at.
    maximumStep_ = false;
    showMessage();
    setOkOn(false);
    dialog->setAlpha(0);
    parent->addSubview(dialog);
    Animator::animate(kFadeSeconds, [dialog] { dialog->setAlpha(1); });
    open_ = true;

    auto& centre = IAppServices::shared().notifications();
    observers_.clear();
    // A raw value of this input lets the step be taken; another input's is not ours.
    observers_.push_back(centre.AddObserver(Notice::kExtPedalDidCalibration, [this](const Platform::Notification& n) {
        // A notice without an index gives an empty value, which equals no number and so is ignored
        // too.
        if (stompdeckInfoValue(n, Notice::kExtSwitchIndexKey) == kFirstCalibrationIndex + input_)
            setOkOn(true);
    }));
    observers_.push_back(
        centre.AddObserver(Notice::kBluetoothPoweredOff, [this](const Platform::Notification&) { close(); }));
    // Comes last, when the observers are in place, so that the first value reported is not missed.
    board().startCalibration(kFirstCalibrationIndex + input_);
}

void Self::close()
{
    if (!open_)
        return;
    // Whoever is told may let the dialog go; it lives until it has finished closing.
    const auto keep = shared_from_this();
    // Cleared before anyone is told, so a listener that calls close again returns at once.
    open_ = false;
    observers_.clear();
    board().stopCalibration();
    view()->removeFromSuperview();
    // Observers of the notice hear first, then the one callback given at construction; by then
    // calibration has stopped and the view is off the screen.
    IAppServices::shared().notifications().Post(kClosedNotification, this);
    if (closed_)
        closed_();
}

void Self::setOkOn(bool on)
{
    ok_->setEnabled(on);
    ok_->setAlpha(on ? 1.0f : kOffAlpha);
}

void Self::showMessage()
{
    message_->setText("Set external pedal " + std::to_string(input_ + 1) + " to its " +
                      (maximumStep_ ? "maximum" : "minimum") + " value, then press OK.");
}

void Self::okPressed(Control*)
{
    if (!open_)
        return;
    if (maximumStep_) {
        board().setExtPedalMaxValue(input_);
        close();
        return;
    }
    board().setExtPedalMinValue(input_);
    maximumStep_ = true;
    // The maximum cannot be taken until the board has sent another raw value for this input.
    setOkOn(false);
    // Out with the minimum's words, in with the maximum's.
    const auto dialog = view();
    // The fade must not keep the dialog object alive, so it holds a weak pointer; the view itself
    // is held until the animation is done.
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(shared_from_this());
    Animator::animate(
        kFadeSeconds, [dialog] { dialog->setAlpha(0); },
        [weak, dialog](bool) {
            const auto self = weak.lock();
            // The dialog may have been cancelled or released during the fade, and then nothing is
            // left to show.
            if (!self || !self->open_)
                return;
            // The words change while the dialog is fully transparent, so the swap is not seen.
            self->showMessage();
            Animator::animate(kFadeSeconds, [dialog] { dialog->setAlpha(1); });
        });
}

void Self::cancelPressed(Control*) { close(); }
