#include "MTK/Nxux/Widgets/UXSwitch.h"

using namespace Platform::UI;

// The first tap of a double tap has already flipped the switch, so "back to the value before"
// would only be that flip undone: a switch's double tap always lands on its preset.
UXSwitch::UXSwitch() { setDoubleTapDontTriggerLatest(true); }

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

void UXSwitch::touchesBegan(const Touches& touches)
{
    startTimer();
    // A switch given a double-tap value (a gear panel's, its factory value) returns to it on
    // a double tap, as knobs do, instead of flipping back.
    if (doubleTapSetsValueApply(touches.empty() ? nullptr : touches.front().get()))
        return;
    setValue(value() == 0 ? 1.0f : 0.0f);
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
