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

using namespace Platform::UI;
using Self = KelvoSDCalibrationViewController;
namespace Notice = StompdeckNotifications;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

constexpr float kWidth = 300;
constexpr float kHeight = 180;

std::shared_ptr<Label> whiteLabel(const Rect& frame, float size)
{
    auto label = Label::make(frame);
    label->setFont(Font::boldSystem(size));
    label->setTextColor(Color::white(1));
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

std::shared_ptr<Button> titledButton(const Rect& frame, const char* title)
{
    auto button = Button::make(frame);
    button->setTitle(title);
    button->setTitleColor(Color::white(1));
    button->setTitleFont(Font::boldSystem(14));
    return button;
}

} // namespace

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "okPressed", &Self::okPressed);
    registry.addAction(kClassName, "cancelPressed", &Self::cancelPressed);
}

Self::KelvoSDCalibrationViewController(int input, std::function<void()> closed)
    : input_(input == 0 ? 0 : 1), closed_(std::move(closed))
{
    registerExternalControlClasses();
}

void Self::viewDidLoad()
{
    const auto dialog = view();
    dialog->setFrame({0, 0, kWidth, kHeight});
    dialog->setBackgroundColor(Color::white(0.15f));
    title_ = whiteLabel({10, 10, kWidth - 20, 30}, 14);
    title_->setText("EXTERNAL PEDAL " + std::to_string(input_ + 1) + " CALIBRATION");
    message_ = whiteLabel({10, 45, kWidth - 20, 70}, 12);
    ok_ = titledButton({kWidth / 2, kHeight - 50, kWidth / 2 - 10, 40}, "OK");
    cancel_ = titledButton({10, kHeight - 50, kWidth / 2 - 10, 40}, "Cancel");
    const auto self = shared_from_this();
    ok_->addTarget(self, "okPressed", kTouchUpInside);
    cancel_->addTarget(self, "cancelPressed", kTouchUpInside);
    for (const View::Ptr& part : std::initializer_list<View::Ptr>{title_, message_, ok_, cancel_})
        dialog->addSubview(part);
}

void Self::openOver(const View::Ptr& parent)
{
    const auto dialog = view();
    const auto bounds = parent->bounds();
    dialog->setFrame({(bounds.width() - kWidth) / 2, (bounds.height() - kHeight) / 2, kWidth, kHeight});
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
        if (stompdeckInfoValue(n, Notice::kExtSwitchIndexKey) == kFirstCalibrationIndex + input_)
            setOkOn(true);
    }));
    observers_.push_back(
        centre.AddObserver(Notice::kBluetoothPoweredOff, [this](const Platform::Notification&) { close(); }));
    board().startCalibration(kFirstCalibrationIndex + input_);
}

void Self::close()
{
    if (!open_)
        return;
    // Whoever is told may let the dialog go; it lives until it has finished closing.
    const auto keep = shared_from_this();
    open_ = false;
    observers_.clear();
    board().stopCalibration();
    view()->removeFromSuperview();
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
    setOkOn(false);
    // Out with the minimum's words, in with the maximum's.
    const auto dialog = view();
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(shared_from_this());
    Animator::animate(
        kFadeSeconds, [dialog] { dialog->setAlpha(0); },
        [weak, dialog](bool) {
            const auto self = weak.lock();
            if (!self || !self->open_)
                return;
            self->showMessage();
            Animator::animate(kFadeSeconds, [dialog] { dialog->setAlpha(1); });
        });
}

void Self::cancelPressed(Control*) { close(); }
