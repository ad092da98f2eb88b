/*
 * Draws a ring of radial lines and turns circular drags into a value from 0 to 1. touchesBegan
 * records the starting value and angle, and dragTo computes each new value from that pair, so
 * rounding does not build up over a long drag. The delegate hears of drags only, not of direct
 * setValue calls.
 */
#include "Application/Sources/DrumsMachine/Gui/TWArcSlider.h"

#include "Application/Sources/DrumsMachine/Gui/ArcGeometry.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Views/Touch.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

void TWArcSlider::setLook(const Look& look)
{
    look_ = look;
    // draw divides by the count, so it must be at least 1.
    look_.linesCount = std::max(1, look.linesCount);
    setNeedsDisplay();
}

void TWArcSlider::setValue(float value)
{
    // clamp would let NaN through, and litLines could not convert it to an int.
    if (std::isnan(value))
        return; // keeps what it shows
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_)
        return;
    value_ = clamped;
    setNeedsDisplay();
}

// Rounds down: of 90 lines, 0.5 lights 45 and 0.99 lights 89.
int TWArcSlider::litLines() const { return static_cast<int>(value_ * static_cast<float>(look_.linesCount)); }

void TWArcSlider::draw(Canvas& canvas)
{
    View::draw(canvas);
    const Point centre{bounds().midX(), bounds().midY()};
    const int lit = litLines();
    // No line falls on the end angle itself, so a full turn does not draw its first line twice.
    const float step = (look_.endAngle - look_.startAngle) / static_cast<float>(look_.linesCount);
    for (int j = 0; j < look_.linesCount; ++j) {
        const float angle = look_.startAngle + step * static_cast<float>(j);
        Path line;
        line.moveTo(ArcGeometry::polarPoint(centre, angle, look_.innerRadius));
        line.lineTo(ArcGeometry::polarPoint(centre, angle, look_.outerRadius));
        canvas.strokePath(line, j < lit ? look_.hiliteColor : look_.disabledColor, kLineWidth);
    }
}

void TWArcSlider::touchesBegan(const Touches& touches)
{
    if (touches.empty())
        return;
    const auto polar =
        ArcGeometry::readFromPolar({bounds().midX(), bounds().midY()}, touches.front()->locationInView(this));
    startDragValue_ = value_;
    startDragAngle_ = polar.degrees;
    // Only the radius is checked, so a touch in the gap between the end and the start angle counts
    // too.
    startGood_ = polar.radius >= look_.innerRadius && polar.radius <= look_.outerRadius;
    lastTouchAngle_ = polar.degrees;
    lastOffsetAngle_ = 0;
    // No angle has been travelled yet, so the value stays put, but the delegate is notified.
    dragTo(polar.degrees);
}

void TWArcSlider::touchesMoved(const Touches& touches)
{
    if (touches.empty())
        return;
    dragTo(
        ArcGeometry::readFromPolar({bounds().midX(), bounds().midY()}, touches.front()->locationInView(this)).degrees);
}

void TWArcSlider::dragTo(float angle)
{
    if (!startGood_)
        return;
    float a = angle + lastOffsetAngle_;
    // A step from 350 to 10 looks like -340, so 360 is added and kept in the offset; a following
    // 15 becomes 375. This relies on moves of under half a turn between events.
    if (a - lastTouchAngle_ > 180) {
        a -= 360;
        lastOffsetAngle_ -= 360;
    } else if (a - lastTouchAngle_ < -180) {
        a += 360;
        lastOffsetAngle_ += 360;
    }
    lastTouchAngle_ = a;
    // Over a span of 236.5 degrees, 23.65 degrees change the value by 0.1. Travel beyond either
    // end still counts, so the finger must come back over it before the value moves.
    setValue(startDragValue_ + (a - startDragAngle_) / (look_.endAngle - look_.startAngle));
    if (auto delegate = delegate_.lock())
        delegate->arcSliderValueChanged(value_);
}

std::shared_ptr<TWDrumsFxSlider> TWDrumsFxSlider::make(const Rect& frame, bool fourInchOrPad)
{
    auto slider = std::make_shared<TWDrumsFxSlider>();
    slider->setFrame(frame);
    slider->initValues(fourInchOrPad);
    return slider;
}

void TWDrumsFxSlider::initValues(bool fourInchOrPad)
{
    Look look;
    look.innerRadius = fourInchOrPad ? 87.0f : 71.0f;
    look.outerRadius = fourInchOrPad ? 140.0f : 112.0f;
    look.startAngle = 153.5f;
    look.endAngle = 390;
    look.linesCount = 90;
    look.hiliteColor = Color::rgba(0.918f, 0.553f, 0.024f);
    look.disabledColor = Color::rgba(0.296f, 0.200f, 0.031f);
    setLook(look);
    setValue(0.5f);
}
