/*
 * Moves a mark with the finger inside its superview and reports the moves as value-changed events.
 * The second class here passes changes of a stored value to a weakly held delegate.
 */
#include "Application/Sources/Stomps/UIMovePoint.h"

#include "Platform/UI/Views/Touch.h"

#include <algorithm>

using namespace Platform::UI;

Point UIMovePoint::restrictedPointFromTouch(const Touch& touch) const
{
    const auto pad = superview();
    if (!pad)
        return center();
    Point at = touch.locationInView(pad.get());
    at.x = std::clamp(at.x, 0.0f, pad->bounds().width());
    at.y = std::clamp(at.y, 0.0f, pad->bounds().height());
    // The held coordinate replaces the clamped one, so a locked axis ignores the finger.
    if (allowedDirection == kVerticalOnly)
        at.x = xHold;
    else if (allowedDirection == kHorizontalOnly)
        at.y = yHold;
    return at;
}

void UIMovePoint::touchesBegan(const Touches& touches)
{
    if (touches.empty())
        return;
    setCenter(restrictedPointFromTouch(*touches.front()));
    sendActionsForControlEvents(kValueChanged);
}

void UIMovePoint::touchesMoved(const Touches& touches) { touchesBegan(touches); }

void UIMovePoint::touchesEnded(const Touches& touches)
{
    if (touches.empty())
        return;
    const Point at = restrictedPointFromTouch(*touches.front());
    setCenter(at);
    // The hold values change only when the touch ends, which keeps the locked axis steady during a
    // drag.
    xHold = at.x;
    yHold = at.y;
}

void CustomUXNotifierKnob::setValue(float value)
{
    if (value == stored_)
        return;
    // Stored before the call, so a delegate asking for value() gets the new one.
    stored_ = value;
    if (auto delegate = delegate_.lock())
        delegate->passKnobValue(*this);
}
