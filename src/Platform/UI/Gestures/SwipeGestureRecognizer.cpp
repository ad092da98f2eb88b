/*
 * Measures one touch against where and when it went down, and recognizes the swipe during a move,
 * without waiting for the lift. A second touch, too much time or a direction that is not permitted
 * fails it; a move that is too short or too slanted leaves it open for the next one.
 */
#include "Platform/UI/Gestures/SwipeGestureRecognizer.h"

#include "Platform/UI/Constants.h"

#include <cmath>

namespace Platform::UI {

void SwipeGestureRecognizer::touchesBegan(const Touches& touches)
{
    if (numberOfTouches() > 1) {
        setState(GestureState::Failed);
        return;
    }
    start_ = touches.front()->locationInView(nullptr);
    startTime_ = touches.front()->timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const Touches& touches)
{
    if (state() != GestureState::Possible)
        return;
    const Touch& touch = *touches.front();
    if (touch.timestamp() - startTime_ > Constants::kSwipeSeconds) {
        setState(GestureState::Failed);
        return;
    }
    const Point d = touch.locationInView(nullptr) - start_;
    // The longer axis decides the direction; a tie counts as horizontal.
    const bool horizontal = std::abs(d.x) >= std::abs(d.y);
    const float along = horizontal ? std::abs(d.x) : std::abs(d.y);
    const float across = horizontal ? std::abs(d.y) : std::abs(d.x);
    // The drift may be at most half the travel: 100 along allows 50 across, not 51.
    if (along < Constants::kSwipeDistance || across > along * 0.5f)
        return;
    const unsigned went = horizontal ? (d.x > 0 ? kSwipeRight : kSwipeLeft) : (d.y > 0 ? kSwipeDown : kSwipeUp);
    if ((direction_ & went) == 0) {
        setState(GestureState::Failed);
        return;
    }
    // Set before the state changes, so an action can read the direction.
    recognized_ = went;
    setState(GestureState::Ended);
}

void SwipeGestureRecognizer::touchesEnded(const Touches&)
{
    if (state() == GestureState::Possible)
        setState(GestureState::Failed);
}

} // namespace Platform::UI
