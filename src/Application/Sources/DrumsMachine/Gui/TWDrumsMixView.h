#pragma once
// The mix ring the drum screen lays over the selector: an untitled backdrop from 137.5 degrees
// for 266 (it takes no touches), the EXPORT, SOLO, MUTE and effect segments, and the effect
// amount's arc slider in front. It fades in over a view and out again in 0.3 s.

#include "Application/Sources/DrumsMachine/Gui/TWArcSlider.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsCircularView.h"
#include "Application/Sources/DrumsMachine/Gui/TWMixButtons.h"

#include <memory>

class TWDrumsMixView : public TWDrumsCircularView {
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr float kBackdropStart = 137.5f, kBackdropDegrees = 266;
    static constexpr float kFourInchDrop = 44;
    // The segments' tags.
    enum Tag { kExportTag = 0, kSoloTag = 1, kFxTag = 2, kMuteTag = 3 };

    struct Setup {
        bool fourInchOrPad = true;
        bool pad = true; // three effects, or the phone's two
        float screenScale = 2;
    };
    static std::shared_ptr<TWDrumsMixView> make(const Platform::UI::Rect& frame, Setup setup);
    std::string className() const override { return "TWDrumsMixView"; }

    void initButtons(Setup setup);
    // The screen controller hears the segments and the slider.
    void setDelegates(const std::shared_ptr<TWArcButtonDelegate>& buttons,
                      const std::shared_ptr<TWArcSliderDelegate>& slider);
    // Shows just above the view, fading in when animated.
    void appearOnView(const Platform::UI::View::Ptr& view, bool animated);
    // Fades out, then hides behind its siblings.
    void disappear();
    // The effect goes back to its first entry and can be chosen exactly when enabled.
    void setFxEnabled(bool enabled);
    int getSelectedFxType() const { return fxButton_ ? fxButton_->getSelectedFx() : 0; }

    const std::shared_ptr<TWMixButton>& background() const { return background_; }
    const std::shared_ptr<TWMixSoloButton>& soloButton() const { return soloButton_; }
    const std::shared_ptr<TWMixMuteButton>& muteButton() const { return muteButton_; }
    const std::shared_ptr<TWMixFxButton>& fxButton() const { return fxButton_; }
    const std::shared_ptr<TWMixExportButton>& exportButton() const { return exportButton_; }
    const std::shared_ptr<TWDrumsFxSlider>& fxSlider() const { return fxSlider_; }

private:
    std::shared_ptr<TWMixButton> background_;
    std::shared_ptr<TWMixSoloButton> soloButton_;
    std::shared_ptr<TWMixMuteButton> muteButton_;
    std::shared_ptr<TWMixFxButton> fxButton_;
    std::shared_ptr<TWMixExportButton> exportButton_;
    std::shared_ptr<TWDrumsFxSlider> fxSlider_;
};
