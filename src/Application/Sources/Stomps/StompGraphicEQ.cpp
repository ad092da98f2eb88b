/*
 * Turns one finger's touches on the panel into fader values. touchesBegan records the touch, and
 * each later event looks up the band fader under the finger afresh, so one sweep can shape several
 * bands. currentTouch_ identifies that touch by its address until an end or cancel event clears
 * it. New values leave through the fader's value-changed action; nothing here writes to the engine
 * directly.
 */
#include "Application/Sources/Stomps/StompGraphicEQ.h"

#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Touch.h"

#include <cmath>

using namespace Platform::UI;

void StompGraphicEQ::registerClass(ClassRegistry& registry)
{
    registry.addClass<StompGraphicEQ>("StompGraphicEQ", "StompPanel");
}

std::vector<std::shared_ptr<UXButton>> StompGraphicEQ::faders() const
{
    if (!knobs().empty())
        return {knobs().begin(), knobs().end()};
    return sliders();
}

void StompGraphicEQ::loadKnobs()
{
    // No film: only the hold timer, which learns the fader's band.
    loadKnobsArray();
    for (const auto& fader : knobs())
        armHoldTimerFor(fader);
}

void StompGraphicEQ::viewDidLoad()
{
    StompPanel::viewDidLoad();
    setKnobCachedImageFilm({});
    // Tags 0 to 5 are the bands: they stop taking touches themselves, which leaves the panel to
    // follow the finger. A tag of 6 or more keeps its own touch handling.
    for (const auto& fader : faders())
        if (fader->tag() < kBands)
            fader->setUserInteractionEnabled(false);
}

std::shared_ptr<UXButton> StompGraphicEQ::currentFaderUsingPoint(Point p) const
{
    for (const auto& fader : faders())
        if (fader->tag() < kBands && fader->frame().contains(p))
            return fader;
    return nullptr;
}

void StompGraphicEQ::follow(UXButton& fader, const Touch& touch)
{
    auto* cursor = dynamic_cast<UXVerticalCursor*>(&fader);
    // The height is measured in the fader's own coordinates, and no action is sent unless
    // displaceCursor reports true.
    if (cursor && cursor->displaceCursor(touch.locationInView(&fader).y))
        fader.sendActionsForControlEvents(kValueChanged);
}

void StompGraphicEQ::resetFaders()
{
    for (const auto& fader : faders()) {
        fader->setValue(kMiddle);
        fader->sendActionsForControlEvents(kValueChanged);
    }
}

void StompGraphicEQ::touchesBegan(const Touches& touches)
{
    if (touches.empty() || !isViewLoaded())
        return;
    const Touch& touch = *touches.front();
    currentTouch_ = &touch;
    // Any count but 1 resets, so a third quick tap resets again.
    if (touch.tapCount() != 1) {
        resetFaders();
        return;
    }
    const Point p = touch.locationInView(view().get());
    firstTouchWhere_ = p;
    const auto fader = currentFaderUsingPoint(p);
    if (!fader)
        return;
    fader->startTimer();
    follow(*fader, touch);
}

void StompGraphicEQ::touchesMoved(const Touches& touches)
{
    // The address is compared before currentTouch_ is read: the pointer is not retained, so only a
    // touch present in this event may be dereferenced.
    if (touches.empty() || touches.front().get() != currentTouch_ || currentTouch_->phase() != TouchPhase::Moved)
        return;
    const Touch& touch = *currentTouch_;
    // Travel is the sum of both axes' distances from the first touch: 4 across and 3 down make 7
    // and keep the hold timer, 4 and 4 make 8 and stop it.
    const Point p = touch.locationInView(view().get());
    const auto fader = currentFaderUsingPoint(p);
    if (!fader)
        return;
    // A finger on the move never learns.
    if (fader->holdTimerPending() &&
        std::abs(p.x - firstTouchWhere_.x) + std::abs(p.y - firstTouchWhere_.y) > kStillSlop)
        fader->stopTimer();
    follow(*fader, touch);
}

void StompGraphicEQ::touchesEnded(const Touches& touches)
{
    // The tap count test keeps the lift of a double tap from moving a fader off the middle again.
    if (!touches.empty() && touches.front().get() == currentTouch_ && currentTouch_->tapCount() == 1) {
        if (const auto fader = currentFaderUsingPoint(currentTouch_->locationInView(view().get()))) {
            fader->stopTimer();
            follow(*fader, *currentTouch_);
        }
    }
    currentTouch_ = nullptr;
}

void StompGraphicEQ::touchesCancelled(const Touches& touches)
{
    // A cancelled touch stops the timer but does not move the fader, which keeps the last value it
    // was given.
    if (!touches.empty() && touches.front().get() == currentTouch_ && currentTouch_->tapCount() == 1)
        if (const auto fader = currentFaderUsingPoint(currentTouch_->locationInView(view().get())))
            fader->stopTimer();
    currentTouch_ = nullptr;
}
