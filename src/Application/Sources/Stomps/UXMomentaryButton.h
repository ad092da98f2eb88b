#pragma once
// A button whose image shows only while a finger is on it; lifting the finger sends its
// touch-up-inside actions.

#include "MTK/Nxux/Widgets/UXButton.h"

class UXMomentaryButton : public UXButton {
public:
    std::string className() const override { return "UXMomentaryButton"; }
    bool showsImage() const { return !imageForState(Platform::UI::kStateNormal).isNull(); }
    // Hides the image until the next touch.
    void hideImage();

    void awakeFromLayout() override;
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches& touches) override;

private:
    Platform::UI::Image kept_;
};
