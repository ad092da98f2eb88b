#pragma once
// One slot of the favourites strip: a radio button of the strip's family showing the slot's
// number and the stored preset's name, holding the preset's text. Holding it runs the
// store (the hold action set by the strip); after a store it blinks six times, 0.25 s apart.

#include "MTK/Nxux/Widgets/UXRadioSingle.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/Label.h"

#include <string>

class FavouritesButton : public UXRadioSingle {
public:
    static constexpr double kBlinkSeconds = 0.25;
    static constexpr int kBlinkFlips = 6;

    FavouritesButton();
    std::string className() const override { return "FavouritesButton"; }
    // Builds the labels and the look in the given frame.
    void initWithFrame(const Platform::UI::Rect& frame);

    const std::string& presetData() const { return presetData_; }
    // Stores the text; the number takes the filled colour when there is one, and the
    // highlight goes off.
    void setPresetData(std::string text);
    bool hasPreset() const { return !presetData_.empty(); }
    void setMainLabelText(const std::string& text) { mainLabel_->setText(text); }
    void setSubLabelText(const std::string& text) { subLabel_->setText(text); }
    const std::shared_ptr<Platform::UI::Label>& mainLabel() const { return mainLabel_; }
    const std::shared_ptr<Platform::UI::Label>& subLabel() const { return subLabel_; }
    // Paints both labels dark grey (the lit slot), or back to white and the filled colour.
    void paintLabels(bool lit);

    static Platform::UI::Color returnOffColor() { return Platform::UI::Color::white(1); }
    static Platform::UI::Color returnOffFilledColor() { return Platform::UI::Color::rgba(0.83f, 0.71f, 0.32f); }
    static Platform::UI::Color litColor() { return Platform::UI::Color::white(0.25f); }

    // The acknowledgement of a store.
    void startBlink();
    bool isBlinking() const { return blinkTimer_.isRunning(); }

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

private:
    void blink();

    std::string presetData_;
    std::shared_ptr<Platform::UI::Label> mainLabel_, subLabel_;
    Platform::Timer blinkTimer_;
    int blinkCount_ = 0;
};
