#pragma once
// The dialog that calibrates one external pedal: it starts the engine's calibration of the
// input, asks for the pedal's minimum and then its maximum, and keeps OK off (half faded)
// until the pedal has sent a raw value for the step. Each OK stores the last raw value; the
// dialog fades out and in between the steps. Cancel, the radio switched off, or close()
// end the calibration, keeping what was stored. It posts kClosedNotification when it goes.

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <vector>

namespace Platform::UI {
class ClassRegistry;
class Control;
} // namespace Platform::UI

class KelvoSDCalibrationViewController final : public Platform::UI::ViewController {
public:
    static constexpr const char* kClassName = "KelvoSDCalibrationViewController";
    static constexpr const char* kClosedNotification = "KelvoSDCalibrationPanelClosedNotification";
    static constexpr double kFadeSeconds = 0.3;
    static constexpr float kOffAlpha = 0.5f;
    // What startCalibration takes for the first input; the second is the next.
    static constexpr int kFirstCalibrationIndex = 4;

    // The view comes from the layout of the class's name. input is 0 or 1; closed is told once the dialog has gone, however it went.
    KelvoSDCalibrationViewController(int input, std::function<void()> closed);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;

    // Shows the dialog over that view, fading in, and starts the calibration.
    void openOver(const Platform::UI::View::Ptr& parent);
    // Ends the calibration and takes the dialog away at once.
    void close();

    int input() const { return input_; }
    bool askingForMaximum() const { return maximumStep_; }
    const std::shared_ptr<Platform::UI::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<Platform::UI::Label>& messageLabel() const { return message_; }
    const std::shared_ptr<Platform::UI::Button>& okButton() const { return ok_; }
    const std::shared_ptr<Platform::UI::Button>& cancelButton() const { return cancel_; }

private:
    void okPressed(Platform::UI::Control*);
    void cancelPressed(Platform::UI::Control*);
    void setOkOn(bool on);
    void showMessage();

    const int input_;
    std::function<void()> closed_;
    bool maximumStep_ = false;
    bool open_ = false;
    std::shared_ptr<Platform::UI::Label> title_, message_;
    std::shared_ptr<Platform::UI::Button> ok_, cancel_;
    std::vector<Platform::NotificationObserver> observers_;
};
