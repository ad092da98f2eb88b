/*
 * Counts taps over several touches, staying in Possible between them. One timer limits how long a
 * touch is held and the other the pause before the next tap; either fails the gesture if it is
 * still undecided when it fires.
 */
#include "Platform/UI/Gestures/TapGestureRecognizer.h"

#include "Platform/UI/Constants.h"

namespace Platform::UI {

void TapGestureRecognizer::touchesBegan(const Touches&)
{
    // The next tap has come in time, so the pause must not run out during it.
    nextTap_.stop();
    if (numberOfTouches() > 1) {
        setState(GestureState::Failed);
        return;
    }
    if (maximumPress_ > 0)
        held_.start(maximumPress_, false, [this] {
            if (state() == GestureState::Possible)
                setState(GestureState::Failed);
        });
}

void TapGestureRecognizer::touchesMoved(const Touches& touches)
{
    if (state() == GestureState::Possible && touches.front()->movement() > Constants::kTapMaximumMovement)
        setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touches&)
{
    held_.stop();
    if (state() != GestureState::Possible)
        return;
    // With two taps required, the first lift makes the count 1 and starts the wait; the second
    // makes it 2 and ends the gesture.
    if (++taps_ >= tapsRequired_) {
        setState(GestureState::Ended);
        return;
    }
    // Waits for the next tap of the series; none in time, and this is no gesture.
    nextTap_.start(Constants::kTapSeriesSeconds, false, [this] {
        if (state() == GestureState::Possible)
            setState(GestureState::Failed);
    });
}

void TapGestureRecognizer::reset()
{
    taps_ = 0;
    nextTap_.stop();
    held_.stop();
}

} // namespace Platform::UI
