#include "MTK/Nxux/Widgets/UXSwitch.h"

using namespace Platform::UI;

UXSwitch::UXSwitch() = default;

void UXSwitch::setUseColorHighlight(bool on)
{
    if (on == useColorHighlight_)
        return;
    useColorHighlight_ = on;
    if (on) {
        normalImage_ = imageForState(kStateNormal);
        highlightImage_ = imageForState(kStateHighlighted);
        setImage(colorHighlightedImage(normalImage_), kStateNormal);
        setImage(colorHighlightedImage(highlightImage_), kStateHighlighted);
    } else {
        setImage(normalImage_, kStateNormal);
        setImage(highlightImage_, kStateHighlighted);
        normalImage_ = highlightImage_ = Image();
    }
}

void UXSwitch::touchesBegan(const Touches&)
{
    setValue(value() == 0 ? 1.0f : 0.0f);
    startTimer();
    sendActionsForControlEvents(kValueChanged);
}

void UXSwitch::touchesEnded(const Touches&)
{
    stopTimer();
    sendActionsForControlEvents(kTouchUpInside);
}

void UXSlideSwitch::setValue(float value)
{
    UXSwitch::setValue(value);
    const bool on = static_cast<int>(value) != 0;
    if (toggleVertical_)
        setContentVerticalAlignment(on ? verticalOn_ : verticalOff_);
    if (toggleHorizontal_)
        setContentHorizontalAlignment(on ? horizontalOn_ : horizontalOff_);
}
