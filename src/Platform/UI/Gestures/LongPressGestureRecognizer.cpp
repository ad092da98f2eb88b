/*
 * Times a single touch from the moment it goes down. A one-shot timer takes the gesture from
 * Possible to Began; after that, moves change it and the lift ends it. Moving too far or lifting
 * stops the timer, and so does reset.
 */
#include "Platform/UI/Gestures/LongPressGestureRecognizer.h"

#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/View.h"

namespace Platform::UI {

LongPressGestureRecognizer::LongPressGestureRecognizer()
    : minimum_(Constants::kLongPressSeconds), allowable_(Constants::kLongPressAllowableMovement)
{
}

void LongPressGestureRecognizer::addPressAction(View& view, double seconds, std::function<void()> action)
{
    auto recognizer = std::make_shared<LongPressGestureRecognizer>();
    recognizer->setMinimumPressDuration(seconds);
    // The later Changed and Ended states are ignored, so the action runs while the finger is still
    // down.
    recognizer->addAction([action = std::move(action)](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Began)
            action();
    });
    view.addGestureRecognizer(recognizer);
}

void LongPressGestureRecognizer::touchesBegan(const Touches&)
{
    if (numberOfTouches() > 1) {
        setState(GestureState::Failed);
        return;
    }
    // The state is looked at again when the timer fires, because a second touch fails the gesture
    // above without stopping the timer.
    timer_.start(minimum_, false, [this] {
        if (state() == GestureState::Possible)
            setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touches& touches)
{
    // The movement limit holds just until the press has begun; afterwards a move of any length is
    // a change.
    if (state() == GestureState::Possible) {
        if (touches.front()->movement() > allowable_) {
            timer_.stop();
            setState(GestureState::Failed);
        }
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const Touches&)
{
    timer_.stop();
    if (state() == GestureState::Began || state() == GestureState::Changed)
        setState(GestureState::Ended);
    else if (state() == GestureState::Possible)
        setState(GestureState::Failed);
}

void LongPressGestureRecognizer::reset() { timer_.stop(); }

} // namespace Platform::UI
