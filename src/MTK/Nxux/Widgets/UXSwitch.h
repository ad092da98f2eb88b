#pragma once
// A two-state switch: a touch flips its value and sends value-changed at once, then
// touch-up-inside when the finger lifts; with a double-tap value, the second tap of a double
// tap sets that value instead. With the colour highlight on, it shows tinted
// copies of its own images (a bound or learned control); off, its own images come back.
// The slide switch also moves its image to one end or the other with its value.

#include "MTK/Nxux/Widgets/UXButton.h"

class UXSwitch : public UXButton {
public:
    UXSwitch();
    std::string className() const override { return "UXSwitch"; }

    void setUseColorHighlight(bool on);
    bool useColorHighlight() const { return useColorHighlight_; }

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;

private:
    bool useColorHighlight_ = false;
    Platform::UI::Image normalImage_, highlightImage_;
};

class UXSlideSwitch : public UXSwitch {
public:
    std::string className() const override { return "UXSlideSwitch"; }

    void setValue(float value) override;
    void setToggleVerticalOnSet(bool on) { toggleVertical_ = on; }
    void setToggleHorizontalOnSet(bool on) { toggleHorizontal_ = on; }
    void setVerticalOn(Platform::UI::VerticalAlignment a) { verticalOn_ = a; }
    void setVerticalOff(Platform::UI::VerticalAlignment a) { verticalOff_ = a; }
    void setHorizontalOn(Platform::UI::HorizontalAlignment a) { horizontalOn_ = a; }
    void setHorizontalOff(Platform::UI::HorizontalAlignment a) { horizontalOff_ = a; }

private:
    bool toggleVertical_ = false, toggleHorizontal_ = false;
    Platform::UI::VerticalAlignment verticalOn_ = Platform::UI::VerticalAlignment::Top,
                                    verticalOff_ = Platform::UI::VerticalAlignment::Bottom;
    Platform::UI::HorizontalAlignment horizontalOn_ = Platform::UI::HorizontalAlignment::Left,
                                      horizontalOff_ = Platform::UI::HorizontalAlignment::Right;
};
