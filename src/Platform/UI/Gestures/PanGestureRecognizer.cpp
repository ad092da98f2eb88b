/*
 * Follows a pan in window coordinates and converts to a view's coordinates when asked. The first
 * touch down fixes the start point and empties the samples; touches going down and moving then add
 * timed positions, from which the velocity is taken. Moves begin the gesture once it passes the
 * start distance and change it from then on.
 */
#include "Platform/UI/Gestures/PanGestureRecognizer.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Views/View.h"

#include <cmath>

namespace Platform::UI {

namespace {

// A distance in the window as a distance in the view.
Point vectorInView(Point vector, const View* view)
{
    if (!view)
        return vector;
    // Converting both ends and subtracting cancels the view's position and leaves its scale and
    // turn: in an unscaled view at 100, a vector of 10 gives -90 less -100, which is 10.
    const Point origin = view->convertPointFrom({0, 0}, nullptr);
    const Point end = view->convertPointFrom(vector, nullptr);
    return end - origin;
}

} // namespace

PanGestureRecognizer::PanGestureRecognizer() : startDistance_(Constants::kPanStartDistance) {}

Point PanGestureRecognizer::translationInView(const View* view) const
{
    return vectorInView(locationInView(nullptr) - start_, view);
}

// Shifts the start point so that translationInView gives this value now; the velocity samples stay
// as they are.
void PanGestureRecognizer::setTranslation(Point translation, const View* view)
{
    const Point inWindow =
        view ? view->convertPointTo(translation, nullptr) - view->convertPointTo({0, 0}, nullptr) : translation;
    start_ = locationInView(nullptr) - inWindow;
}

Point PanGestureRecognizer::velocityInView(const View* view) const
{
    if (samples_.size() < 2)
        return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const double dt = last.time - first.time;
    // A finger that has stood still for a while before lifting has no speed.
    if (dt <= 0 || RunLoop::main().now() - last.time > Constants::kVelocityWindowSeconds)
        return {};
    // The average over the kept samples: 30 points in 0.1 seconds is 300 points per second.
    const Point d = last.at - first.at;
    return vectorInView({static_cast<float>(d.x / dt), static_cast<float>(d.y / dt)}, view);
}

void PanGestureRecognizer::sample()
{
    const double now = RunLoop::main().now();
    samples_.push_back({now, locationInView(nullptr)});
    // The oldest goes once the second is itself a full window old, so the rest still reach back
    // that far. With ages of 3, 2, 0.5 and 0 windows, just the first is dropped.
    while (samples_.size() > 2 && now - samples_[1].time >= Constants::kVelocityWindowSeconds)
        samples_.pop_front();
}

void PanGestureRecognizer::touchesBegan(const Touches&)
{
    if (numberOfTouches() == 1) {
        start_ = locationInView(nullptr);
        samples_.clear();
    }
    sample();
}

void PanGestureRecognizer::touchesMoved(const Touches&)
{
    sample();
    if (state() == GestureState::Possible) {
        // The start stays put when the pan begins, so the first translation already includes the
        // start distance.
        const Point moved = locationInView(nullptr) - start_;
        if (std::hypot(moved.x, moved.y) > startDistance_)
            setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const Touches&)
{
    // The pan goes on while more than one touch is counted.
    if (numberOfTouches() > 1)
        return;
    if (state() == GestureState::Began || state() == GestureState::Changed)
        setState(GestureState::Ended);
    else if (state() == GestureState::Possible)
        setState(GestureState::Failed);
}

void PanGestureRecognizer::reset() { samples_.clear(); }

} // namespace Platform::UI
