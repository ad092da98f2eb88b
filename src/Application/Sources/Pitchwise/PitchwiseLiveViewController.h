#pragma once
// The full tuner's stage: the note with its octave, a flat wing and a sharp wing that light
// one more segment for every 46/11 cents beyond ±4 cents, and the middle line that lights
// inside that window.

#include "MTK/Nxux/Widgets/UXLevel.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <string>

class PitchwiseViewController;

namespace Pitchwise {
// Segments a wing lights for a reading outside the in-tune window: 0 to 10.
int wingSegments(double cents);
inline constexpr float kInTuneCents = 4.0f;
} // namespace Pitchwise

class PitchwiseLiveViewController : public Platform::UI::ViewController {
public:
    static constexpr double kFadeSeconds = 0.5;
    static constexpr float kFadedLabelAlpha = 0.2f;

    PitchwiseLiveViewController() : ViewController("PitchwiseLiveViewController") {}
    std::string className() const override { return "PitchwiseLiveViewController"; }

    void setTunerViewController(PitchwiseViewController* container) { container_ = container; }

    void updateAnimation(bool detected, const std::string& note, int octave, float cents);
    void fadeOutLabels();
    void fadeOutWingsAndMiddleLine();
    void showWings(bool on);
    void onPressed(Platform::UI::Control* sender);
    void mutePressed(Platform::UI::Control* sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Outlets.
    std::shared_ptr<Platform::UI::ImageView> backgroundImage, middleLine;
    std::shared_ptr<Platform::UI::Button> onButton, muteButton;
    std::shared_ptr<UXLevel> leftValueWing, rightValueWing;
    std::shared_ptr<Platform::UI::Label> noteLabel, currentSettingsLabel;

private:
    PitchwiseViewController* container_ = nullptr;
};
