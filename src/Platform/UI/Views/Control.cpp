/*
 * Turns touches into control events and calls the matching targets' actions. The touch handlers
 * update the tracking and highlight fields before they send their event bits through
 * sendActionsForControlEvents, so actions see the new state. addTarget resolves a selector to a
 * registry action once; after that, sending tests the bits and locks the weak target. The fields
 * have no lock, so the setters and target methods must run on the main thread.
 */
#include "Platform/UI/Views/Control.h"

#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/UI/Views/LayoutProperty.h"

#include "Platform/UI/Constants.h"

#include <algorithm>

namespace Platform::UI {

void Control::setEnabled(bool on)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    enabled_ = on;
    setNeedsDisplay();
}

void Control::setHighlighted(bool on)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    highlighted_ = on;
    setNeedsDisplay();
}

void Control::setSelected(bool on)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    selected_ = on;
    setNeedsDisplay();
}

unsigned Control::state() const
{
    // The flags combine: highlighted and selected give 1 | 4 = 5, and no flag gives 0,
    // kStateNormal.
    return (highlighted_ ? kStateHighlighted : 0u) | (!enabled_ ? kStateDisabled : 0u) |
           (selected_ ? kStateSelected : 0u);
}

void Control::setContentHorizontalAlignment(HorizontalAlignment a)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    horizontal_ = a;
    setNeedsDisplay();
}

void Control::setContentVerticalAlignment(VerticalAlignment a)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    vertical_ = a;
    setNeedsDisplay();
}

bool Control::addTarget(const std::shared_ptr<Responder>& target, const std::string& selector, unsigned events,
                        std::string* error)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const ClassRegistry::Action* action =
        target ? ClassRegistry::shared().findAction(target->className(), selector) : nullptr;
    if (!action) {
        if (error)
            *error = (target ? target->className() : std::string("a missing target")) + " has no action \"" + selector +
                     "\"";
        return false;
    }
    targets_.push_back({target, selector, action, events});
    return true;
}

void Control::removeTarget(const Responder* target, const std::string& selector, unsigned events)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    for (auto& t : targets_) {
        // An empty selector matches every selector of the target. Removing kTouchUpInside (64)
        // from an entry for 65 leaves kTouchDown (1); the entry goes only when its bits reach 0 or
        // its target is gone.
        if (t.target.lock().get() == target && (selector.empty() || t.selector == selector))
            t.events &= ~events;
    }
    std::erase_if(targets_, [](const Target& t) { return t.events == 0 || t.target.expired(); });
}

void Control::sendActionsForControlEvents(unsigned events)
{
    TONEWELL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<Control>(shared_from_this()); // an action may remove this control
    // Actions may add or remove targets, which would invalidate a loop over targets_ itself. With
    // the copy, a target removed by an earlier action is still called in this round if it is
    // alive.
    const std::vector<Target> snapshot = targets_;
    for (const auto& t : snapshot) {
        if ((t.events & events) == 0)
            continue;
        if (auto target = t.target.lock())
            (*t.action)(*target, this);
    }
}

bool Control::isNearby(Point point) const
{
    // The negative inset widens the bounds, so a finger slightly past the edge still counts as
    // inside.
    return bounds().insetBy(-Constants::kControlTouchSlop, -Constants::kControlTouchSlop).contains(point);
}

void Control::touchesBegan(const Touches& touches)
{
    if (!enabled_ || touches.empty())
        return;
    const Touch& touch = *touches.front();
    touchInside_ = true;
    // A false result ends only the tracking hooks for this touch; the highlight and the events go
    // on.
    tracking_ = beginTracking(touch);
    setHighlighted(true);
    unsigned events = kTouchDown;
    if (touch.tapCount() > 1)
        events |= kTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const Touches& touches)
{
    if (!enabled_ || touches.empty())
        return;
    const Touch& touch = *touches.front();
    const bool wasInside = touchInside_;
    touchInside_ = isNearby(touch.locationInView(this));
    setHighlighted(touchInside_);
    if (tracking_)
        tracking_ = continueTracking(touch);
    unsigned events = touchInside_ ? kTouchDragInside : kTouchDragOutside;
    // The crossing bit joins the drag bit: leaving sends 8 | 32 = 40 in one call, so an entry
    // registered for both is called once.
    if (touchInside_ != wasInside)
        events |= touchInside_ ? kTouchDragEnter : kTouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const Touches& touches)
{
    if (!enabled_ || touches.empty())
        return;
    const Touch& touch = *touches.front();
    // Measured again at the lift, because this position, not the last move's, decides between the
    // two up events.
    touchInside_ = isNearby(touch.locationInView(this));
    if (tracking_)
        endTracking(touch);
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? kTouchUpInside : kTouchUpOutside);
    touchInside_ = false;
}

void Control::touchesCancelled(const Touches&)
{
    if (!enabled_)
        return;
    if (tracking_)
        cancelTracking();
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(kTouchCancel);
}

bool Control::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    // The alignment words stand in the enums' numeric order because the choice is cast straight to
    // the enum: "right" must be third to give 2.
    if (key == "enabled")
        setEnabled(value.boolean());
    else if (key == "selected")
        setSelected(value.boolean());
    else if (key == "contentHorizontalAlignment")
        setContentHorizontalAlignment(
            static_cast<HorizontalAlignment>(value.choice({"center", "left", "right", "fill"})));
    else if (key == "contentVerticalAlignment")
        setContentVerticalAlignment(static_cast<VerticalAlignment>(value.choice({"center", "top", "bottom", "fill"})));
    else
        return View::applyLayoutProperty(key, value);
    return true;
}

} // namespace Platform::UI
