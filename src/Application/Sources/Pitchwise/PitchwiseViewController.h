#pragma once
// The full tuner: three panels (live, studio, settings) shown one at a time in its view, a
// footer with the mode buttons and the close button (placed by the screen that opens the
// tuner), the animation timer that polls the fine tuner, and the one gateway through which
// the panels reach the engine's tuner.

#include "Application/Sources/Contracts/ITunerTools.h"
#include "Application/Sources/Pitchwise/PitchwiseParent.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {
class UserDefaults;
}
namespace Platform::UI {
class ClassRegistry;
}

class PitchwiseLiveViewController;
class PitchwiseStudioViewController;
class PitchwiseSettingsViewController;

class PitchwiseViewController : public Platform::UI::ViewController {
public:
    // Ticks of the in-tune "A0" shown after switching on, until a real note comes.
    static constexpr int kStayOnTicks = 12;

    // The settings live in `defaults` (without one, for this run only); `screenHeight` is the
    // main screen's (568 on the tall phone, whose frames are set in code).
    explicit PitchwiseViewController(Platform::UserDefaults* defaults = nullptr,
                                     float screenHeight = Platform::UI::Constants::kPhone35Height);
    ~PitchwiseViewController() override;
    std::string className() const override { return "PitchwiseViewController"; }
    // Every class, outlet and action of the tuner's layouts.
    static void registerClasses(Platform::UI::ClassRegistry& registry);

    void setParent(std::weak_ptr<IPitchwiseParent> parent) { parent_ = std::move(parent); }
    bool isTallScreen() const { return tall_; }

    // ---- the gateway to the engine's tuner
    void setTunerOn(bool on);
    bool isTunerOn() const;
    void setTunerMute(bool mute);
    bool isTunerMute() const;
    void setTunerOscEnabled(bool on);
    float getTunerFrequency() const;
    std::optional<float> getTunerDots();
    std::optional<ITunerTools::PitchwiseWave> getTunerWave();
    void setTunerSensitivity(float sensitivity);
    void setTunerReferenceValue(float hz);
    void setTunerTemperament(int temperament);
    void setTunerRootKey(int key);
    void setTunerTransposition(int semitones);
    float getInputMeter() const;
    std::string getSettingsText() const;

    // ---- panels and modes
    void setLiveMode();
    void setStudioMode();
    void displaySettings();
    void livePressed(Platform::UI::Control* sender);
    void studioPressed(Platform::UI::Control* sender);
    void settingsPressed(Platform::UI::Control* sender);
    void closePressed(Platform::UI::Control* sender);

    // ---- the animation timer
    void enableAnimation(bool on);
    void animationTick();
    bool animationRunning() const { return animationTimer_.isRunning(); }
    int stayOnTicks() const { return stayOnTicks_; }

    const std::shared_ptr<PitchwiseLiveViewController>& livePanel() const { return live_; }
    const std::shared_ptr<PitchwiseStudioViewController>& studioPanel() const { return studio_; }
    const std::shared_ptr<PitchwiseSettingsViewController>& settingsPanel() const { return settings_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Outlets.
    Platform::UI::View::Ptr footerView;
    std::shared_ptr<Platform::UI::Button> liveButton, studioButton, settingsButton;

private:
    void showPanel(const std::shared_ptr<Platform::UI::ViewController>& panel);
    static bool isShown(const std::shared_ptr<Platform::UI::ViewController>& panel);

    bool tall_;
    std::weak_ptr<IPitchwiseParent> parent_;
    std::shared_ptr<PitchwiseLiveViewController> live_;
    std::shared_ptr<PitchwiseStudioViewController> studio_;
    std::shared_ptr<PitchwiseSettingsViewController> settings_;
    Platform::Timer animationTimer_;
    int stayOnTicks_ = 0;
};
