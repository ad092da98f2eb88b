/*
 * Turns a stream of points into timed hits. checkForPoint acts only when the point crosses the
 * edge: entering schedules startNotifying, which hands over to notifyDelegate, and that
 * reschedules itself until stopNotifyingDelegate cancels it. The delayed calls are all keyed to
 * the corner itself, so one cancelPerforms drops whichever is pending.
 */
#include "Application/Sources/DrumsMachine/Gui/ActiveCorner.h"

#include "Platform/RunLoop/RunLoop.h"

ActiveCorner::ActiveCorner(ActiveCornerDelegate* owner, const Platform::UI::Rect& rect)
    : delegate_(owner), targetRect_(rect)
{
    deactivateCorner();
}

// The delayed calls capture this, so none may outlive the corner.
ActiveCorner::~ActiveCorner() { Platform::RunLoop::main().cancelPerforms(this); }

void ActiveCorner::deactivateCorner()
{
    stopNotifyingDelegate();
    isActive_ = false;
}

bool ActiveCorner::checkForPoint(Platform::UI::Point point)
{
    if (!isActive_)
        return false;
    const bool inside = targetRect_.contains(point);
    if (inside == isInside_)
        return false;
    Platform::RunLoop::main().cancelPerforms(this);
    isInside_ = inside;
    if (inside)
        Platform::RunLoop::main().performAfter(kFirstHitSeconds, this, 0, [this] { startNotifying(); });
    else
        stopNotifyingDelegate();
    return isInside_;
}

void ActiveCorner::startNotifying()
{
    if (isNotifying_)
        return;
    if (isInside_)
        notifyDelegate();
    else
        stopNotifyingDelegate();
}

void ActiveCorner::notifyDelegate()
{
    isNotifying_ = true;
    if (delegate_)
        delegate_->onActiveCornerHasHit(*this);
    Platform::RunLoop::main().performAfter(kRepeatSeconds, this, 0, [this] { notifyDelegate(); });
}

void ActiveCorner::stopNotifyingDelegate()
{
    Platform::RunLoop::main().cancelPerforms(this);
    isNotifying_ = false;
    // Forgetting the inside state makes a point that is still inside count as a new entry after
    // reactivation.
    isInside_ = false;
    if (delegate_)
        delegate_->onActiveCornerHasEnded(*this);
}
