/*
 * Turns a drag of the thumb into a value and draws the track and thumb from that value. thumbRect
 * maps the value to a place and valueAt maps a place back; both must use the same travel, the
 * width less the thumb's. Tracking starts only on the thumb, remembers where it was held, and
 * changes the value through setValue, which clamps and redraws but sends no event.
 */
#include "Platform/UI/Views/Slider.h"

#include "Platform/UI/Views/LayoutProperty.h"

#include <algorithm>

namespace Platform::UI {

namespace {
constexpr float kTrackHeight = 4;
const Color kMinimumTrack = Color::rgba(0.0f, 0.48f, 1.0f);
const Color kMaximumTrack = Color::white(0.75f);
const Color kThumb = Color::white(1);
} // namespace

std::shared_ptr<Slider> Slider::make(const Rect& frame)
{
    auto slider = std::make_shared<Slider>();
    slider->setFrame(frame);
    return slider;
}

void Slider::setValue(float value)
{
    // The inner max keeps the upper limit from falling below the lower one, which clamp requires:
    // with a minimum of 5 and a maximum of 1 the value becomes 5. Set the range before the value,
    // since 50 is cut to 1 under the default range and a later maximum does not bring it back.
    value_ = std::clamp(value, min_, std::max(min_, max_));
    setNeedsDisplay();
}

void Slider::setMinimumValue(float value)
{
    min_ = value;
    setValue(value_);
}

void Slider::setMaximumValue(float value)
{
    max_ = value;
    setValue(value_);
}

void Slider::setThumbImage(const Image& image)
{
    thumb_ = image;
    setNeedsDisplay();
}

void Slider::setMinimumTrackImage(const Image& image)
{
    minimumTrack_ = image;
    setNeedsDisplay();
}

void Slider::setMaximumTrackImage(const Image& image)
{
    maximumTrack_ = image;
    setNeedsDisplay();
}

Rect Slider::thumbRect() const
{
    const Size thumb = thumb_.isNull() ? Size{kThumbSize, kThumbSize} : thumb_.size();
    const float travel = std::max(0.0f, bounds().size.width - thumb.width);
    // An empty or reversed range would divide by zero or less, so the thumb stays at the left end.
    // With a width of 223 and the default thumb the travel is 200, and 0.25 in a range of 0 to 1
    // puts the thumb's left edge at 50.
    const float t = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    return Rect(travel * t, (bounds().size.height - thumb.height) * 0.5f, thumb.width, thumb.height);
}

float Slider::valueAt(float x) const
{
    const Rect thumb = thumbRect();
    // At least 1, because x is divided by it; x is the place of the thumb's left edge, not of the
    // finger.
    const float travel = std::max(1.0f, bounds().size.width - thumb.size.width);
    return min_ + std::clamp(x / travel, 0.0f, 1.0f) * (max_ - min_);
}

bool Slider::beginTracking(const Touch& touch)
{
    const Point at = touch.locationInView(this);
    // The negative inset grows the area by 10 on each side, so the thumb is easier to catch.
    const Rect thumb = thumbRect().insetBy(-10, -10);
    if (!thumb.contains(at))
        return false;
    // Subtracting this on each move keeps the thumb from jumping to the finger. It can be negative
    // when the finger landed in the margin left of the thumb.
    grab_ = at.x - thumbRect().origin.x;
    changed_ = false;
    return true;
}

bool Slider::continueTracking(const Touch& touch)
{
    const float next = valueAt(touch.locationInView(this).x - grab_);
    // Dragging on past the left end gives the minimum again, so no further event is sent.
    if (next != value_) {
        setValue(next);
        changed_ = true;
        if (continuous_)
            sendActionsForControlEvents(kValueChanged);
    }
    return true;
}

void Slider::endTracking(const Touch&)
{
    // A continuous slider has already reported each change, and a touch that changed nothing has
    // nothing to report.
    if (changed_ && !continuous_)
        sendActionsForControlEvents(kValueChanged);
}

bool Slider::applyLayoutProperty(const std::string& key, const LayoutProperty& value)
{
    if (key == "value")
        setValue(value.number());
    else if (key == "minimumValue")
        setMinimumValue(value.number());
    else if (key == "maximumValue")
        setMaximumValue(value.number());
    else if (key == "continuous")
        setContinuous(value.boolean());
    else if (key == "thumbImage")
        setThumbImage(value.image());
    else if (key == "minimumTrackImage")
        setMinimumTrackImage(value.image());
    else if (key == "maximumTrackImage")
        setMaximumTrackImage(value.image());
    else
        return Control::applyLayoutProperty(key, value);
    return true;
}

void Slider::draw(Canvas& canvas)
{
    Control::draw(canvas);
    const Rect thumb = thumbRect();
    const float y = (bounds().size.height - kTrackHeight) * 0.5f;
    // The two parts meet under the middle of the thumb, which is drawn last and covers the seam.
    const Rect left(0, y, thumb.midX(), kTrackHeight),
        right(thumb.midX(), y, bounds().size.width - thumb.midX(), kTrackHeight);
    if (minimumTrack_.isNull())
        canvas.fillRect(left, kMinimumTrack);
    else
        canvas.drawImage(minimumTrack_, left);
    if (maximumTrack_.isNull())
        canvas.fillRect(right, kMaximumTrack);
    else
        canvas.drawImage(maximumTrack_, right);
    if (thumb_.isNull())
        canvas.fillRect(thumb, kThumb);
    else
        canvas.drawImage(thumb_, thumb);
}

} // namespace Platform::UI
