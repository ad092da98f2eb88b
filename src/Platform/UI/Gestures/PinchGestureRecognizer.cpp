/*
 * Feeds one scale and one gesture state from two sources: the distance between two touches against
 * their distance at the start, or a magnify event that brings the scale ready made. Reset puts the
 * scale back to 1 and forgets the starting distance.
 */
#include "Platform/UI/Gestures/PinchGestureRecognizer.h"

#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/Touch.h"

#include <cmath>

namespace Platform::UI {

// Measures between the first two touches in the window, so a view that is itself being scaled does
// not disturb the result.
float PinchGestureRecognizer::spread() const
{
    if (touches().size() < 2)
        return 0;
    const Point a = touches()[0]->locationInView(nullptr), b = touches()[1]->locationInView(nullptr);
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::magnify(TouchPhase phase, float scale)
{
    if (!isEnabled())
        return;
    // Stored before the state changes, so that whoever reacts to the state reads the new scale.
    scale_ = scale;
    switch (phase) {
    case TouchPhase::Began: setState(GestureState::Began); break;
    case TouchPhase::Moved:
        // A move without a Began before it still begins the gesture.
        setState(state() == GestureState::Possible ? GestureState::Began : GestureState::Changed);
        break;
    case TouchPhase::Ended:
        if (state() == GestureState::Began || state() == GestureState::Changed)
            setState(GestureState::Ended);
        break;
    default:
        if (state() == GestureState::Began || state() == GestureState::Changed)
            setState(GestureState::Cancelled);
        break;
    }
}

void PinchGestureRecognizer::touchesBegan(const Touches&)
{
    // A third touch leaves the starting distance alone.
    if (touches().size() == 2)
        startSpread_ = spread();
}

void PinchGestureRecognizer::touchesMoved(const Touches&)
{
    // Two touches that started on the same point give no distance to divide by.
    if (touches().size() < 2 || startSpread_ <= 0)
        return;
    const float now = spread();
    // From 100 points apart to 200 is a scale of 2. It is worked out afresh from the start, so a
    // value given to setScale lasts until the next move.
    scale_ = now / startSpread_;
    if (state() == GestureState::Possible) {
        if (std::abs(now - startSpread_) > Constants::kPinchStartDistance)
            setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const Touches&)
{
    if (state() == GestureState::Began || state() == GestureState::Changed)
        setState(GestureState::Ended);
    else if (touches().size() == 1 && state() == GestureState::Possible)
        setState(GestureState::Failed);
}

void PinchGestureRecognizer::reset()
{
    scale_ = 1;
    startSpread_ = 0;
}

} // namespace Platform::UI
