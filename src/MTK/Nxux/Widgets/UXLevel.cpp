/*
 * Shows a value as a run of lit segments by moving a clipping window over a strip image. Touches,
 * drags and wheel turns become a position counted in segments, which updateValue clamps, stores
 * and reports, while setValue stores it silently. Both then call the virtual
 * displaceFilmForCurrentValue, where the segment level first snaps the position and the bar level
 * afterwards narrows the window to one segment. The strip must be bound before this works, since
 * the segment count and so the range come from it.
 */
#include "MTK/Nxux/Widgets/UXLevel.h"

#include "Platform/UI/Views/LayoutProperty.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

UXLevel::UXLevel() = default;

float UXLevel::value() const
{
    if (integer_)
        return currentValue_;
    // Position over range: with 11 segments and an offset of 1 the range is 10, so position 5
    // reads as 0.5. Integer levels return the position itself.
    return range() > 0 ? currentValue_ / static_cast<float>(range()) : 0.0f;
}

void UXLevel::setValue(float value)
{
    // A value that is not finite is dropped here because clamping would let NaN through into the
    // stored position.
    if (!std::isfinite(value) || range() <= 0)
        return;
    const float position =
        std::clamp(integer_ ? value : value * static_cast<float>(range()), 0.0f, static_cast<float>(range()));
    if (position != currentValue_) {
        currentValue_ = position;
        displaceFilmForCurrentValue();
    }
}

// Takes a position in segments, not a 0 to 1 value. Listeners hear of a change only with
// forwardAction, and of an unchanged position only when force is set as well.
void UXLevel::updateValue(float position, bool forwardAction, bool force)
{
    if (range() <= 0 || !std::isfinite(position))
        return;
    position = std::clamp(position, 0.0f, static_cast<float>(range()));
    if (position != currentValue_) {
        currentValue_ = position;
        displaceFilmForCurrentValue();
        if (forwardAction)
            sendActionsForControlEvents(kValueChanged);
    } else if (forwardAction && force) {
        sendActionsForControlEvents(kValueChanged);
    }
}

void UXLevel::setShowsAtZero(bool on)
{
    showsAtZero_ = on;
    // The offset is the number of segments lit at position 0, so it also shortens the range by
    // one.
    offset_ = on ? 1 : 0;
    displaceFilmForCurrentValue();
}

void UXLevel::bindStrip(const Image& strip, const Image& sample)
{
    if (sample.isNull())
        return;
    // A strip as high as the sample can only have its segments side by side, so the level runs to
    // the right; any other strip runs vertically.
    right_ = !strip.isNull() && strip.size().height == sample.size().height;
    ratio_ = right_ ? sample.size().width : sample.size().height;
    if (!strip.isNull()) {
        // Segment length is cut to whole points here, while ratio_ keeps the exact length for
        // turning touches into positions.
        oneHeight_ = static_cast<int>(ratio_);
        filmCount_ =
            oneHeight_ > 0 ? static_cast<int>(right_ ? strip.size().width : strip.size().height) / oneHeight_ : 0;
        strip_ = ImageView::make(strip);
        strip_->setFrame(Rect(0, 0, strip.size().width, strip.size().height));
        // Neither the strip nor its clipper takes touches, so they reach the level itself.
        strip_->setUserInteractionEnabled(false);
        if (clipper_)
            clipper_->removeFromSuperview();
        clipper_ = View::make(Rect(0, 0, sample.size().width, sample.size().height));
        clipper_->setUserInteractionEnabled(false);
        clipper_->setClipsToBounds(true);
        clipper_->addSubview(strip_);
        addSubview(clipper_);
    }
    // The clipped strip shows the level from now on, so the button's own images for both states
    // are emptied.
    setImage(Image(), kStateNormal);
    setImage(Image(), kStateHighlighted);
    displaceFilmForCurrentValue();
}

int UXLevel::shownSegments() const
{
    // A fractional position counts only its whole part: position 2.7 with an offset of 1 lights 3
    // segments. The cap keeps the count within the strip after the offset has changed.
    return filmCount_ > 0 ? std::min(static_cast<int>(currentValue_) + offset_, filmCount_) : 0;
}

Rect UXLevel::litWindow() const { return clipper_ ? clipper_->frame() : Rect(); }

void UXLevel::displaceFilmForCurrentValue()
{
    offset_ = showsAtZero_ ? 1 : 0;
    if (!clipper_ || !strip_)
        return;
    // With 10 segments of 8 points and 3 lit, shown is 24 and hidden is 56. The upward window then
    // starts at 56 and the strip at -56 inside it, which leaves the strip still in the level's own
    // coordinates.
    const float shown = static_cast<float>(shownSegments() * oneHeight_);
    const float hidden = static_cast<float>((filmCount_ - shownSegments()) * oneHeight_);
    Rect strip = strip_->frame();
    strip = Rect(0, 0, strip.width(), strip.height());
    const Rect window = clipper_->frame();
    if (right_ && !backwards_) {
        clipper_->setFrame(Rect(0, window.minY(), shown, window.height()));
    } else if (right_) {
        clipper_->setFrame(Rect(hidden, window.minY(), shown, window.height()));
        strip = Rect(-hidden, 0, strip.width(), strip.height());
    } else if (!backwards_) {
        // The strip stays in place as the window grows upwards, so each segment keeps its
        // own colour: the lowest lit one is the strip's lowest, not its top.
        clipper_->setFrame(Rect(window.minX(), hidden, window.width(), shown));
        strip = Rect(0, -hidden, strip.width(), strip.height());
    } else {
        clipper_->setFrame(Rect(window.minX(), 0, window.width(), shown));
    }
    strip_->setFrame(strip);
}

void UXLevel::awakeFromLayout()
{
    UXButton::awakeFromLayout();
    // The settings go back to their defaults here, so sensibility, direction, relative tracking
    // and integer values set before this call are lost. They must be in place before bindStrip,
    // which displaces the film at once.
    showsAtZero_ = true;
    offset_ = 1;
    backwards_ = false;
    sensibility_ = 1;
    relative_ = integer_ = false;
    bindStrip(imageForState(kStateHighlighted), imageForState(kStateNormal));
}

void UXLevel::touchesBegan(const Touches& touches)
{
    if (touches.empty() || range() <= 0 || !(ratio_ > 0))
        return;
    const Touch& touch = *touches.front();
    if (doubleTapSetsValueApply(&touch))
        return;
    firstTouchWhere_ = touch.locationInView(this);
    if (!relative_) {
        const float along = right_ ? firstTouchWhere_.x : bounds().height() - firstTouchWhere_.y;
        // On a vertical level 80 high with segments of 8, a touch at y = 60 is 20 from the bottom
        // and gives position 2; with an offset of 1 that lights 3 segments, the touched one
        // included. The forced action reports a touch even on the current position.
        updateValue(std::trunc(along / ratio_), true, true);
    }
    // Read after the jump, so that a following drag starts from the touched segment.
    firstTouchValue_ = static_cast<int>(currentValue_);
}

void UXLevel::touchesMoved(const Touches& touches)
{
    if (touches.empty() || range() <= 0 || !(ratio_ > 0))
        return;
    const Point at = touches.front()->locationInView(this);
    const float across = std::trunc(right_ ? std::abs(firstTouchWhere_.y - at.y) : std::abs(firstTouchWhere_.x - at.x));
    // Straying 100 points sideways doubles the divisor and so halves the speed of the drag. Travel
    // is measured from the first touch on every move, so rounding does not build up.
    const float divisor = (across * 0.01f + 1) * ratio_;
    const float travel = right_ ? (at.x - firstTouchWhere_.x) : -(at.y - firstTouchWhere_.y);
    updateValue(static_cast<float>(firstTouchValue_) + travel * sensibility_ / divisor, true, false);
}

bool UXLevel::wheelTurned(int notches, bool fine)
{
    if (range() <= 0)
        return false;
    const float step = integer_ ? static_cast<float>(notches) : wheelShare(notches, fine) * static_cast<float>(range());
    updateValue(currentValue_ + step, true, false);
    return true;
}

void UXLevel::touchesEnded(const Touches&) {}
void UXLevel::touchesCancelled(const Touches&) {}

float UXSegmentLevel::value() const
{
    // The steps are the moves between stops: 5 segments with an offset of 1 give 4 steps and the
    // values 0, 0.25, 0.5, 0.75 and 1.
    const int steps = segments_ - offset();
    if (steps <= 0)
        return 0;
    return std::round(static_cast<float>(steps) * UXLevel::value()) / static_cast<float>(steps);
}

void UXSegmentLevel::setValue(float value)
{
    const int steps = segments_ - offset();
    if (steps <= 0 || !std::isfinite(value))
        return;
    UXLevel::setValue(std::round(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(steps)) /
                      static_cast<float>(steps));
}

void UXSegmentLevel::displaceFilmForCurrentValue()
{
    // Snaps the stored position before the base class draws it: with a range of 10 and 4 steps,
    // position 6 is 2.4 steps, rounds to 2 and becomes 5. setPosition only stores, so this does
    // not call itself again.
    const int steps = segments_ - offset();
    if (steps > 0 && range() > 0) {
        const float k = std::round(position() / static_cast<float>(range()) * static_cast<float>(steps));
        setPosition(k / static_cast<float>(steps) * static_cast<float>(range()));
    }
    UXLevel::displaceFilmForCurrentValue();
}

bool UXSegmentLevel::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key != "numberOfSegments")
        return UXLevel::applyLayoutProperty(key, value);
    // Only the count is stored; the position snaps to it at the next displacement.
    setNumberOfSegments(value.integer());
    return true;
}

void UXBarLevel::displaceFilmForCurrentValue()
{
    // The base class runs first because its frames supply the sizes, and on a vertical level the
    // strip's place, that are kept below.
    UXLevel::displaceFilmForCurrentValue();
    auto* strip = stripView();
    auto* clip = litView();
    if (!strip || !clip)
        return;
    const float length = static_cast<float>(segmentLength());
    const Rect s = strip->frame(), w = clip->frame();
    if (isRight()) {
        strip->setFrame(Rect(-length * position(), 0, s.width(), s.height()));
        clip->setFrame(Rect(length * position(), w.minY(), length, w.height()));
    } else {
        // Position 0 is the lowest segment: with 10 segments of 8 points the window's top is 72,
        // and at position 3 it is 48. For whole positions with an offset of 1, a level that is not
        // backwards already has its strip at minus that top.
        const float top = length * (static_cast<float>(filmCount() - 1) - position());
        clip->setFrame(Rect(w.minX(), top, w.width(), length));
    }
}
