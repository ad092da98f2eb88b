#pragma once
// The drum screen's plain buttons (randomize, lists): disabled they take no touches and dim
// their holder to 0.3; re-enabled later (enableButtonDelayed) they take touches at once and
// brighten the holder after 0.4 s, unless disabled again before then. TWDrumsLoopButton
// blinks its "TWD_BlinkingLoop" image every 0.4 s while told to.

#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"

#include <memory>

class TWDrumsButton : public Platform::UI::Button {
public:
    static constexpr double kEnableDelaySeconds = 0.4;
    static constexpr float kDisabledAlpha = 0.3f;

    ~TWDrumsButton() override;
    std::string className() const override { return "TWDrumsButton"; }

    void enableButton();
    void enableButtonDelayed();
    void disableButton();
    void changeButtonStatus(bool enabled) { enabled ? enableButton() : disableButton(); }
    bool isButtonEnabled() const { return isUserInteractionEnabled(); }

private:
    void setHolderAlpha(float alpha);
};

class TWDrumsLoopButton : public Platform::UI::Button {
public:
    static constexpr double kBlinkSeconds = 0.4;
    static constexpr const char* kBlinkImage = "TWD_BlinkingLoop";

    static std::shared_ptr<TWDrumsLoopButton> make(const Platform::UI::Rect& frame);
    ~TWDrumsLoopButton() override;
    std::string className() const override { return "TWDrumsLoopButton"; }
    // Adds the blinking image, hidden, over the button's place in its holder.
    void awakeFromLayout() override;

    void setBlink(bool on);
    bool blinkMode() const { return blinkMode_; }
    const std::shared_ptr<Platform::UI::ImageView>& blinkView() const { return blinkView_; }

private:
    void blink();

    std::shared_ptr<Platform::UI::ImageView> blinkView_;
    bool blinkMode_ = false;
};
