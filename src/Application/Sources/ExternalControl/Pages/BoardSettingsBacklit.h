#pragma once
// The foot controller's backlight: a switch turning it on and off, and its intensity on
// fifteen stops ("1" to "15", the stored intensities 0 to 14). With the backlight off the
// intensity greys out and takes no touches. Every change goes to the board at once.

#include "Platform/UI/Views/ViewController.h"

class UXSwitch;
class VornStepSlider;

namespace Platform::UI {
class ClassRegistry;
class Control;
} // namespace Platform::UI

class BoardSettingsBacklit final : public Platform::UI::ViewController {
public:
    static constexpr const char* kClassName = "BoardSettingsBacklit";
    static constexpr const char* kTitle = "Backlit";
    static constexpr int kStops = 15;
    static constexpr float kDisabledAlpha = 0.5f;

    // The view comes from the layout of the class's name.
    BoardSettingsBacklit();
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<UXSwitch>& backlightSwitch() const { return switch_; }
    const std::shared_ptr<VornStepSlider>& intensitySlider() const { return slider_; }

private:
    void backlightSwitched(Platform::UI::Control*);
    void intensityChanged(Platform::UI::Control*);
    void showBacklight();

    std::shared_ptr<UXSwitch> switch_;
    std::shared_ptr<VornStepSlider> slider_;
};
