#pragma once
// The graphic equaliser's panel: the panel itself follows a finger across its six band
// faders, setting each fader it passes to the finger's height; a finger held still on a
// band fader for 2 s learns that band; a double tap on a band fader or the background sets
// every fader, the gain included, to the middle. The gain fader and the on/off switch take
// their own touches. Its faders draw their own caps: no film is bound or released.

#include "Application/Sources/Stomps/StompPanel.h"

namespace Platform::UI {
class ClassRegistry;
class Touch;
} // namespace Platform::UI

class UXVerticalCursor;

class StompGraphicEQ final : public StompPanel {
public:
    static constexpr int kBands = 6;
    static constexpr float kMiddle = 0.5f, kStillSlop = 7;

    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompGraphicEQ"; }

    // The faders in layout order: the knob outlets, else (in the generated layouts) the
    // slider outlets.
    std::vector<std::shared_ptr<UXButton>> faders() const;
    // The first band fader whose frame holds the point (in the panel's view), or null.
    std::shared_ptr<UXButton> currentFaderUsingPoint(Platform::UI::Point p) const;
    void resetFaders();

    void viewDidLoad() override;
    void loadKnobs() override;
    void flushKnobImages() override {}

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

private:
    // Moves the fader's cap to the touch's height; the fader writes its value on a change.
    static void follow(UXButton& fader, const Platform::UI::Touch& touch);

    const Platform::UI::Touch* currentTouch_ = nullptr; // not retained
    Platform::UI::Point firstTouchWhere_;
};
