/*
 * Turns touches and timer ticks into control events and button states; the blink runs from a
 * repeating timer that setValue starts and stops.
 */
#include "MTK/Nxux/Widgets/UXRowButton.h"

using namespace Platform::UI;

void UXRowButton::touchesBegan(const Touches&)
{
    startTimer();
    sendActionsForControlEvents(kValueChanged);
}

void UXRowButton::touchesEnded(const Touches&)
{
    stopTimer();
    sendActionsForControlEvents(kTouchUpInside);
}

void UXRowBlinkButton::setValue(float value)
{
    UXRowButton::setValue(value);
    blinkPhase_ = false;
    setSelected(false);
    if (value == 2) {
        // Setting 2 again resets the phase but leaves the running timer's rhythm alone.
        if (!blinkTimer_.isRunning())
            blinkTimer_.start(kBlinkSeconds, true, [this] { doBlink(); });
    } else {
        blinkTimer_.stop();
    }
}

void UXRowBlinkButton::doBlink()
{
    if (value() != 2)
        return;
    // The phase starts false, so the first tick shows selected without the highlight and the
    // second brings the highlight back.
    blinkPhase_ = !blinkPhase_;
    setSelected(blinkPhase_);
    setHighlighted(!blinkPhase_);
}

void UXButtonHold::touchesBegan(const Touches& touches)
{
    repeat_.start(kRepeatSeconds, true, [this] { sendActionsForControlEvents(kTouchDown); });
    UXButton::touchesBegan(touches);
}

void UXButtonHold::touchesEnded(const Touches& touches)
{
    UXButton::touchesEnded(touches);
    repeat_.stop();
}

void UXButtonHold::touchesCancelled(const Touches& touches)
{
    UXButton::touchesCancelled(touches);
    repeat_.stop();
}
