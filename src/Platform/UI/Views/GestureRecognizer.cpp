/*
 * Runs the state machine that turns a view's touches into a gesture. Touches come in through the
 * touch methods, which keep the tracked list and hand them to the virtual hooks; a subclass
 * answers with setState, which may refuse the change, hold it or pass it to apply. apply runs the
 * actions, tells the window, wakes the recognizers waiting on this one and tries to reset. A
 * finished recognizer returns to Possible once it tracks no touch.
 */
#include "Platform/UI/Views/GestureRecognizer.h"

#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

View* GestureRecognizer::view() const { return view_.lock().get(); }

void GestureRecognizer::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (on)
        return;
    if (state_ == GestureState::Began || state_ == GestureState::Changed)
        apply(GestureState::Cancelled);
    else if (state_ == GestureState::Possible)
        apply(GestureState::Failed);
    // The reset inside apply is refused while touches remain, so they are dropped before trying
    // again.
    touches_.clear();
    resetIfIdle();
}

void GestureRecognizer::requireToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    if (!other || other.get() == this)
        return;
    // Both links are weak, so neither recognizer keeps the other alive; the second is how a
    // failure finds its waiters.
    mustFail_.push_back(other);
    other->waiting_.push_back(weak_from_this());
}

Point GestureRecognizer::locationInView(const View* view) const
{
    Point centre = lastLocation_;
    if (!touches_.empty()) {
        centre = {};
        const auto count = static_cast<float>(touches_.size());
        for (const auto& t : touches_) {
            const Point p = t->locationInView(nullptr);
            // Summing shares gives the mean: x of 10 and 30 adds 5 and 15, centre 20.
            centre = {centre.x + p.x / count, centre.y + p.y / count};
        }
    }
    return view ? view->convertPointFrom(centre, nullptr) : centre;
}

bool GestureRecognizer::isTracking(const Touch& touch) const
{
    return std::any_of(touches_.begin(), touches_.end(), [&](const auto& t) { return t.get() == &touch; });
}

bool GestureRecognizer::wantsTouch(const Touch& touch)
{
    if (!enabled_ || isTerminal(state_) || pending_)
        return false;
    auto delegate = delegate_.lock();
    return !delegate || delegate->gestureRecognizerShouldReceiveTouch(*this, touch);
}

void GestureRecognizer::touchBegan(const std::shared_ptr<Touch>& touch)
{
    touches_.push_back(touch);
    lastLocation_ = locationInView(nullptr);
    if (delaysBegan_ && delayLimit_ > 0 && touches_.size() == 1)
        delayTimer_.start(delayLimit_, false, [this] { releaseDelayedTouches(); });
    touchesBegan({touch});
}

void GestureRecognizer::touchMoved(const std::shared_ptr<Touch>& touch)
{
    if (!isTracking(*touch))
        return;
    lastLocation_ = locationInView(nullptr);
    touchesMoved({touch});
}

void GestureRecognizer::touchEnded(const std::shared_ptr<Touch>& touch)
{
    if (!isTracking(*touch))
        return;
    // The location and the hook still include the lifted touch; it is erased afterwards, and
    // lastLocation_ serves as the centre once none remain.
    lastLocation_ = locationInView(nullptr);
    touchesEnded({touch});
    std::erase(touches_, touch);
    resetIfIdle();
}

void GestureRecognizer::touchCancelled(const std::shared_ptr<Touch>& touch)
{
    if (!isTracking(*touch))
        return;
    touchesCancelled({touch});
    if (state_ == GestureState::Began || state_ == GestureState::Changed)
        apply(GestureState::Cancelled);
    std::erase(touches_, touch);
    resetIfIdle();
}

void GestureRecognizer::setState(GestureState state)
{
    if (state_ == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended)) {
        if (auto delegate = delegate_.lock(); delegate && !delegate->gestureRecognizerShouldBegin(*this))
            return apply(GestureState::Failed);
        // A dependency that is gone counts as failed. One still Possible holds the request in
        // pending_ while this state stays Possible; one in another state fails this recognizer.
        for (const auto& weak : mustFail_) {
            auto other = weak.lock();
            if (!other || other->state_ == GestureState::Failed)
                continue;
            if (other->state_ == GestureState::Possible) {
                pending_ = state;
                return;
            }
            return apply(GestureState::Failed);
        }
    }
    apply(state);
}

void GestureRecognizer::apply(GestureState state)
{
    // An action may drop the last owner, so this reference keeps the object alive to the end of
    // the call.
    const auto self = shared_from_this();
    pending_.reset();
    state_ = state;
    if (state != GestureState::Failed && state != GestureState::Possible)
        for (const auto& action : std::vector<Action>(actions_))
            action(*this);
    tellWindow();
    // Comes before the reset, because dependencyResolved and the retry read this state and must
    // still find Failed there.
    if (isTerminal(state) || state == GestureState::Began)
        for (const auto& weak : std::vector<std::weak_ptr<GestureRecognizer>>(waiting_))
            if (auto waiter = weak.lock())
                waiter->dependencyResolved(*this);
    resetIfIdle();
}

void GestureRecognizer::dependencyResolved(GestureRecognizer& other)
{
    if (!pending_)
        return;
    if (other.state_ != GestureState::Failed)
        return apply(GestureState::Failed);
    // The whole check runs again: the delegate is asked once more, and another dependency may go
    // on holding the request.
    setState(*pending_);
}

void GestureRecognizer::releaseDelayedTouches()
{
    released_ = true;
    tellWindow();
}

void GestureRecognizer::tellWindow()
{
    if (View* v = view())
        if (Window* w = v->window())
            w->recognizerChanged(*this);
}

void GestureRecognizer::resetIfIdle()
{
    if (!touches_.empty() || pending_ || !isTerminal(state_))
        return;
    state_ = GestureState::Possible;
    released_ = false;
    delayTimer_.stop();
    reset();
}

} // namespace Platform::UI
