/*
 * Keeps a control's float value and the gestures that act on it: a one-shot hold timer, a double
 * tap that switches between a preset and the earlier value, and a single-tap cycle. The touch
 * handlers here run only the timer and the platform's tracking; the two tap functions work when a
 * caller invokes them. They change the value through the virtual setValue, so an override's own
 * storage and limits apply.
 */
#include "MTK/Nxux/Widgets/UXButton.h"

#include "Platform/UI/Views/Touch.h"

using namespace Platform::UI;

namespace {
// A second tap counts as a double tap within a square of this side whose top-left corner
// lies 64 points left of and above the first tap.
constexpr float kDoubleTapReach = 64, kDoubleTapSquare = 129;
} // namespace

UXButton::UXButton() = default;
UXButton::~UXButton() { stopTimer(); }

void UXButton::setValue(float value)
{
    value_ = value;
    setHighlighted(value != 0);
}

void UXButton::setTimerAction(const std::shared_ptr<Responder>& target, HoldAction action, Object object,
                              double seconds)
{
    holdTarget_ = target;
    holdAction_ = std::move(action);
    holdObject_ = std::move(object);
    holdSeconds_ = seconds;
}

void UXButton::startTimer()
{
    stopTimer();
    if (holdTarget_.expired() || !holdAction_)
        return;
    // The callback holds a bare this, so the destructor stops the timer.
    holdTimer_.start(holdSeconds_, false, [this] { timerAction(); });
}

void UXButton::stopTimer() { holdTimer_.stop(); }

void UXButton::timerAction()
{
    // Stopped before the action runs, so holdTimerPending is already false inside it.
    holdTimer_.stop();
    if (auto target = holdTarget_.lock())
        holdAction_(*target, holdObject_);
}

void UXButton::setDoubleTapSetsValue(float value)
{
    doubleTapOn_ = true;
    // Both start at the preset, so a double tap on a control already there has no other value to
    // return to.
    doubleTapTo_ = doubleTapBefore_ = value;
    singleTapOn_ = false;
}

void UXButton::setSingleTapCycleIncrement(float increment)
{
    singleTapOn_ = true;
    singleTapIncrement_ = increment;
    doubleTapOn_ = false;
}

void UXButton::setActionWhenDoubleClickedToReset(const std::shared_ptr<void>& target, std::function<void()> call)
{
    resetTarget_ = target;
    resetCall_ = std::move(call);
}

bool UXButton::doubleTapSetsValueApply(const Touch* touch)
{
    if (!doubleTapOn_)
        return false;
    const Point at = touch ? touch->locationInView(this) : Point{};
    const Rect square(doubleTapWherePrevious_.x - kDoubleTapReach, doubleTapWherePrevious_.y - kDoubleTapReach,
                      kDoubleTapSquare, kDoubleTapSquare);
    // The square's far edges are outside it: 64 points left is inside, 65 right is not.
    const bool inside = at.x >= square.minX() && at.x < square.maxX() && at.y >= square.minY() && at.y < square.maxY();
    if (touch && touch->tapCount() == 2 && inside) {
        // With preset 0.5 and value 0.8, the first double tap stores 0.8 and sets 0.5, and the
        // next restores 0.8. With doubleTapDontTriggerLatest_ on, the next one sets 0.5 again and
        // repeats the reset call.
        if (value() == doubleTapTo_ && !doubleTapDontTriggerLatest_) {
            setValue(doubleTapBefore_);
            sendActionsForControlEvents(kValueChanged);
            return true;
        }
        doubleTapBefore_ = value();
        setValue(doubleTapTo_);
        sendActionsForControlEvents(kValueChanged);
        if (resetCall_ && !resetTarget_.expired())
            resetCall_();
        return true;
    }
    doubleTapWherePrevious_ = at;
    return false;
}

bool UXButton::singleTapSetsValueApply(float topValue)
{
    if (!singleTapOn_)
        return false;
    // With increment 0.25 and top 1, 0.75 goes to 1 and then to 0; the excess is dropped, not
    // carried over.
    float next = value() + singleTapIncrement_;
    if (next > topValue)
        next = 0;
    setValue(next);
    return true;
}

Image UXButton::colorHighlightedImage(const Image& image) const
{
    return colorHighlight_ ? image.overlayTinted(*colorHighlight_) : image;
}

void UXButton::touchesBegan(const Touches& touches)
{
    startTimer();
    platformBegan(touches);
}

void UXButton::touchesMoved(const Touches&) {}

void UXButton::touchesEnded(const Touches& touches)
{
    // The platform's ending comes first, so during it holdTimerPending still tells a short tap
    // from a completed hold when one is armed.
    platformEnded(touches);
    stopTimer();
}

void UXButton::touchesCancelled(const Touches&) { stopTimer(); }
