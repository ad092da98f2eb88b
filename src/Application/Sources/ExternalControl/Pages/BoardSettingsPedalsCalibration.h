#pragma once
// The external pedals' calibration: for each input a meter following its level and a Start
// button (tag 1 for input 1, else input 2) opening the calibration dialog. One dialog at a
// time; leaving the page closes it. While an input calibrates its meter stands still.

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <vector>

class BoardControlSlider;
class KelvoSDCalibrationViewController;

namespace Platform::UI {
class ClassRegistry;
class Control;
} // namespace Platform::UI

class BoardSettingsPedalsCalibration final : public Platform::UI::ViewController {
public:
    static constexpr const char* kClassName = "BoardSettingsPedalsCalibration";
    static constexpr const char* kTitle = "Ext. Pedals Calibration";
    static constexpr int kInputCount = 2;

    // The view comes from the layout of the class's name.
    BoardSettingsPedalsCalibration();
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<Platform::UI::Button>& startButton(int input) const { return starts_[input == 0 ? 0 : 1]; }
    const std::shared_ptr<BoardControlSlider>& meter(int input) const { return meters_[input == 0 ? 0 : 1]; }
    // The dialog showing, null for none.
    const std::shared_ptr<KelvoSDCalibrationViewController>& dialog() const { return dialog_; }

private:
    void startPressed(Platform::UI::Control* sender);
    void levelChanged(const Platform::Notification& notice);

    std::array<std::shared_ptr<Platform::UI::Label>, kInputCount> titles_;
    std::array<std::shared_ptr<Platform::UI::View>, kInputCount> meterFrames_;
    std::array<std::shared_ptr<BoardControlSlider>, kInputCount> meters_;
    std::array<std::shared_ptr<Platform::UI::Button>, kInputCount> starts_;
    std::shared_ptr<KelvoSDCalibrationViewController> dialog_;
    Platform::NotificationObserver levelObserver_;
};
