/*
 * Turns touches and wheel notches into the offset of a cap along its track, and derives the
 * control's value from that offset. The value is computed from inset_ and movingSpace_, so
 * awakeFromLayout has to measure the track before setValue can have an effect. A touch-down
 * records where the finger and the cap started, moves add the finger's travel to that start, and
 * touch-up ends the drag. Both setValue and dragging go through displaceCursor, which clamps the
 * offset and reports whether it changed, so a move that leaves the cap in place sends no event.
 */
#include "MTK/Nxux/Widgets/UXCursorFader.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace {

// The first touch of a drag, when the cap is under it.
bool startsOnCap(const Rect& area, Point at) { return area.contains(at); }

// Adds the margin on all four sides: by 10, a 40 by 20 cap at (0, 50) becomes 60 by 40 at (-10,
// 40).
Rect grown(const Rect& r, float by)
{
    return Rect(r.minX() - by, r.minY() - by, r.width() + 2 * by, r.height() + 2 * by);
}

} // namespace

Rect UXCursorBase::capFrame() const
{
    const Size size = cursorImage_.size();
    return Rect(inset_.x, inset_.y, size.width, size.height);
}

void UXCursorBase::draw(Canvas& canvas)
{
    // Calls the plain view's drawing instead of the button's, since the image has to appear at the
    // cap's offset.
    View::draw(canvas);
    const Image image = currentImage();
    if (!image.isNull())
        canvas.drawImage(image, Rect(inset_.x, inset_.y, image.size().width, image.size().height));
}

// The horizontal fader: its frame reaches 30 points past the track on each side.

bool UXCursorBase::wheelTurned(int notches, bool fine)
{
    if (!(movingSpace_ > 0) || dragging_)
        return false;
    const float before = value();
    // Three notches move the value by 0.03, or 0.003 when fine. At the end of the track nothing
    // changes and no event goes out, yet the wheel still counts as handled.
    setValue(std::clamp(before + wheelShare(notches, fine), 0.0f, 1.0f));
    if (value() != before) {
        sendActionsForControlEvents(kValueChanged);
        sendActionsForControlEvents(kTouchUpInside);
    }
    return true;
}

float UXLevelCursor::value() const { return movingSpace_ > 0 ? (inset_.x - kTouchability) / movingSpace_ : 0.0f; }

void UXLevelCursor::setValue(float value)
{
    // A NaN would pass through the clamp's comparisons and stay in inset_, hence the finite check.
    if (!dragging_ && std::isfinite(value) && movingSpace_ > 0)
        displaceCursor(kTouchability + value * movingSpace_);
}

bool UXLevelCursor::displaceCursor(float x)
{
    // The lower limit of 0 on the moving space keeps the clamp's bounds in order when the cap is
    // wider than the track.
    x = std::clamp(x, kTouchability, kTouchability + std::max(movingSpace_, 0.0f));
    if (x == inset_.x)
        return false;
    inset_.x = x;
    setNeedsDisplay();
    return true;
}

void UXLevelCursor::awakeFromLayout()
{
    UXButton::awakeFromLayout();
    cursorImage_ = imageForState(kStateNormal);
    auto parent = superview();
    const Rect f = frame();
    if (parent)
        removeFromSuperview();
    // Each call widens the frame by another 60 points, so this must run once per control. A 300
    // point frame becomes 360, and with a 40 point cap the moving space is 360 - 40 - 60 = 260.
    // Starting the inset at 30 keeps the cap where the layout put it.
    setFrame(Rect(f.minX() - kTouchability, f.minY(), f.width() + 2 * kTouchability, f.height()));
    if (parent)
        parent->addSubview(std::static_pointer_cast<View>(shared_from_this()));
    movingSpace_ = frame().width() - cursorImage_.size().width - 2 * kTouchability;
    inset_.x = kTouchability;
}

void UXLevelCursor::touchesBegan(const Touches& touches)
{
    if (touches.empty() || cursorImage_.isNull())
        return;
    const Touch& touch = *touches.front();
    // Tried before dragging_ is set, because setValue ignores values during a drag.
    if (doubleTapSetsValueApply(&touch))
        return;
    const Size size = cursorImage_.size();
    Rect area(inset_.x, bounds().height() / 2, size.width, size.height);
    // A narrow cap gets a 50 point target about its centre: 20 wide at inset 100, it answers from
    // 85 to 135.
    if (size.width < 50)
        area = Rect(area.midX() - 25, area.minY(), 50, area.height());
    if (size.height < 50)
        area = Rect(area.minX(), area.midY() - 25, area.width(), 50);
    firstTouchWhere_ = touch.locationInView(this);
    firstTouchValue_ = inset_.x;
    if (startsOnCap(area, firstTouchWhere_) && movingSpace_ > 0) {
        dragging_ = true;
        setHighlighted(true);
        sendActionsForControlEvents(kValueChanged);
    }
}

void UXLevelCursor::touchesMoved(const Touches& touches)
{
    if (touches.empty() || !dragging_)
        return;
    const Point at = touches.front()->locationInView(this);
    // Measured from the touch-down point, not the last move, so a finger that overshoots the end
    // must come back before the cap follows again.
    if (displaceCursor(firstTouchValue_ + (at.x - firstTouchWhere_.x)))
        sendActionsForControlEvents(kValueChanged);
}

void UXLevelCursor::touchesEnded(const Touches&)
{
    if (!dragging_)
        return;
    setHighlighted(false);
    // Sent while dragging_ is still true, so a handler that calls setValue does not move the cap.
    sendActionsForControlEvents(kTouchUpInside);
    dragging_ = false;
}

void UXLevelCursor::touchesCancelled(const Touches&) {}

// The vertical faders, value 0 at the bottom.

float UXVerticalCursor::value() const { return movingSpace_ > 0 ? 1 - inset_.y / movingSpace_ : 0.0f; }

void UXVerticalCursor::setValue(float value)
{
    // With a moving space of 200, value 0.25 puts the top inset at 150, and value() gives back 1 -
    // 150 / 200.
    if (!dragging_ && std::isfinite(value) && movingSpace_ > 0)
        displaceCursor(movingSpace_ - value * movingSpace_);
}

bool UXVerticalCursor::displaceCursor(float y)
{
    y = std::clamp(y, 0.0f, std::max(movingSpace_, 0.0f));
    if (y == inset_.y)
        return false;
    inset_.y = y;
    setNeedsDisplay();
    return true;
}

void UXVerticalCursor::awakeFromLayout()
{
    UXButton::awakeFromLayout();
    cursorImage_ = imageForState(kStateNormal);
    movingSpace_ = bounds().height() - cursorImage_.size().height;
    // No clamped offset is negative, so -1 makes the next call count as a change and request a
    // redraw.
    inset_.y = -1;
    displaceCursor(movingSpace_);
}

bool UXVerticalCursor::beginOnCap(const Touches& touches)
{
    if (touches.empty())
        return false;
    const Touch& touch = *touches.front();
    // The hold timer starts even when the touch misses the cap, so both subclasses stop it in
    // touchesEnded whether or not a drag was on.
    startTimer();
    if (doubleTapSetsValueApply(&touch))
        return false;
    firstTouchWhere_ = touch.locationInView(this);
    firstTouchValue_ = inset_.y;
    Rect area(0, inset_.y, cursorImage_.size().width, cursorImage_.size().height);
    if (touchable_ != 0)
        area = grown(area, static_cast<float>(touchable_));
    dragging_ = startsOnCap(area, firstTouchWhere_) && movingSpace_ > 0;
    return dragging_;
}

void UXLevelCursorVerticalBottom::setDisplayWhenTouching(std::shared_ptr<Label> label, Point offset)
{
    readout_ = std::move(label);
    readoutOffset_ = offset;
    if (readout_)
        readout_->setHidden(true);
}

void UXLevelCursorVerticalBottom::displayWhenTouchingAdjust()
{
    if (!readout_)
        return;
    const Rect f = readout_->frame();
    readout_->setFrame(Rect(readoutOffset_.x, readoutOffset_.y + inset_.y, f.width(), f.height()));
}

void UXLevelCursorVerticalBottom::setUseColorHighlight(bool on)
{
    // The image is rebuilt only when the setting changes, so a new highlight colour set while it
    // is on does not reach cursorImage_ by a repeated call.
    if (on == useColorHighlight_)
        return;
    useColorHighlight_ = on;
    cursorImage_ = on ? colorHighlightedImage(imageForState(kStateNormal)) : imageForState(kStateNormal);
}

void UXLevelCursorVerticalBottom::touchesBegan(const Touches& touches)
{
    if (!beginOnCap(touches))
        return;
    setHighlighted(true);
    sendActionsForControlEvents(kValueChanged);
    if (readout_) {
        readout_->setHidden(false);
        displayWhenTouchingAdjust();
    }
}

void UXLevelCursorVerticalBottom::touchesMoved(const Touches& touches)
{
    if (touches.empty())
        return;
    const Point at = touches.front()->locationInView(this);
    if (dragging_) {
        // A finger 100 points to the side gives a divisor of 3, so 60 points of vertical travel
        // move the cap 20. The whole travel since touch-down is divided, so straying sideways also
        // draws the cap back towards its start.
        const float divisor = precision_ ? 1 + std::abs(at.x - firstTouchWhere_.x) / 50 : 1;
        if (displaceCursor((at.y - firstTouchWhere_.y) / divisor + firstTouchValue_))
            sendActionsForControlEvents(kValueChanged);
        displayWhenTouchingAdjust();
    }
    // Any move ends the hold, on the cap or off it; the knob's touchesMoved leaves the timer
    // running.
    stopTimer();
}

void UXLevelCursorVerticalBottom::touchesEnded(const Touches&)
{
    if (dragging_) {
        setHighlighted(false);
        sendActionsForControlEvents(kTouchUpInside);
        dragging_ = false;
        if (readout_)
            readout_->setHidden(true);
    }
    stopTimer();
}

// The vertical cursor knob: a knob's events on a sliding cap.

void UXKnobCursorVerticalBottom::updateCursorImage()
{
    // The image depends on the highlighted state, so the touch handlers call this after
    // setHighlighted.
    cursorImage_ = colorHighlightedImage(imageForState(isHighlighted() ? kStateHighlighted : kStateNormal));
}

void UXKnobCursorVerticalBottom::setUseColorHighlight(bool on)
{
    cursorImage_ = on ? colorHighlightedImage(imageForState(kStateNormal)) : imageForState(kStateNormal);
}

void UXKnobCursorVerticalBottom::touchesBegan(const Touches& touches)
{
    if (!beginOnCap(touches))
        return;
    setHighlighted(true);
    updateCursorImage();
    sendActionsForControlEvents(kValueChanged);
}

void UXKnobCursorVerticalBottom::touchesMoved(const Touches& touches)
{
    if (touches.empty() || !dragging_)
        return;
    const Point at = touches.front()->locationInView(this);
    if (displaceCursor(firstTouchValue_ + (at.y - firstTouchWhere_.y)))
        sendActionsForControlEvents(kValueChanged);
}

void UXKnobCursorVerticalBottom::touchesEnded(const Touches&)
{
    stopTimer();
    if (!dragging_)
        return;
    setHighlighted(false);
    updateCursorImage();
    sendActionsForControlEvents(kTouchUpInside);
    dragging_ = false;
}
