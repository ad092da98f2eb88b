/*
 * Draws a floating copy of a ring segment that changes shape as it is dragged. setShapeFrom links
 * it to a segment and marks the starting height; each updateCenter then turns the vertical
 * distance from there into a position from 0 to 1, which both the label and the path follow. The
 * segment is held weakly and its geometry is read again at each draw, so once it is gone the shape
 * is no longer painted.
 */
#include "Application/Sources/DrumsMachine/Gui/TWArcAnim.h"

#include "Application/Sources/DrumsMachine/Gui/ArcGeometry.h"
#include "Application/Sources/DrumsMachine/Gui/TWArcButton.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Views/Animator.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
using ArcGeometry::polarPoint;

TWArcAnim::TWArcAnim(bool fourInchOrPad)
    : rotatedLabel_(Label::make(Rect(0, 0, TWArcButton::kLabelSide, TWArcButton::kLabelSide), "Label")),
      fourInchOrPad_(fourInchOrPad)
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
    rotatedLabel_->setBackgroundColor(Color::clear());
    rotatedLabel_->setFont(Font::boldSystem(10));
    rotatedLabel_->setTextAlignment(TextAlignment::Center);
    rotatedLabel_->setTextColor(Color::rgba(0.169f, 0.176f, 0.184f));
}

std::shared_ptr<TWArcAnim> TWArcAnim::make(const Rect& frame, bool fourInchOrPad)
{
    auto anim = std::make_shared<TWArcAnim>(fourInchOrPad);
    anim->setFrame(frame);
    anim->addSubview(anim->rotatedLabel_);
    return anim;
}

void TWArcAnim::setShapeFrom(const std::shared_ptr<TWArcButton>& segment)
{
    parent_ = segment;
    animPosition_ = 0;
    // Travel is measured from here, so the view must already stand at its starting centre. It is
    // set before updateShape, which would otherwise measure from the previous start.
    startPosition_ = center().y;
    if (segment)
        rotatedLabel_->setText(segment->rotatedLabel()->text());
    updateShape();
    setAlpha(0);
    Animator::animate(kFadeInSeconds, [this] { setAlpha(1); });
}

void TWArcAnim::updateCenter(Point centre)
{
    setCenter(centre);
    updateShape();
}

TWArcAnim::Shape TWArcAnim::shape() const
{
    Shape shape;
    shape.position = animPosition_;
    shape.fourInchOrPad = fourInchOrPad_;
    if (auto parent = parent_.lock()) {
        shape.inner = parent->arcInnerRadius();
        shape.outer = parent->arcOuterRadius();
        shape.start = parent->arcStartDegrees();
        shape.size = parent->arcSizeDegrees();
        shape.beats = parent->magnifyFactor();
    }
    return shape;
}

void TWArcAnim::updateShape()
{
    // Up and down count alike and sideways movement not at all; beyond kTravel the position stays
    // at 1.
    animPosition_ = std::clamp(std::fabs(center().y - startPosition_) / kTravel, 0.0f, 1.0f);
    setNeedsDisplay();
    const auto parent = parent_.lock();
    if (!parent)
        return;
    const float t = animPosition_;
    const float mid = parent->arcMidDegrees();
    const float middle = (parent->arcInnerRadius() + parent->arcOuterRadius()) / 2;
    const float d = mid + (parent->labelToInside() ? 90.0f : 270.0f);
    rotatedLabel_->setTransform(AffineTransform::identity());
    rotatedLabel_->setCenter(polarPoint({bounds().midX(), bounds().midY()}, mid, middle - 2 - 5 * t));
    // Turns from d at rest to 360, which is upright, at full travel: with d 135, halfway gives
    // 247.5.
    rotatedLabel_->setTransform(AffineTransform::rotation((d + (360 - d) * t) / ArcGeometry::kDegrees));
}

Path TWArcAnim::shapePath(const Shape& s, Point c)
{
    const float t = s.position;
    const float mid = s.start + s.size / 2;
    const float middle = (s.inner + s.outer) / 2;
    const bool upperHalf = mid < 180;
    // The sector's middle swings toward 12 or 6 o'clock as the finger travels.
    const float rot = ((upperHalf ? 90.0f : 270.0f) - mid) * t;
    const Point p0 = polarPoint(c, mid, middle);
    // The sector turns about its own middle p0, so the centre of its arcs moves instead. At rest o
    // equals c; with mid 45, full travel turns it by 45 degrees.
    const Point o = polarPoint(p0, mid + 180 + rot, middle);

    // In the lower half the start angle lies on the opposite side, so the sideways shifts change
    // sign.
    const float s1 = upperHalf ? 1.0f : -1.0f, s2 = -s1;
    // Stays 0 for the first three quarters of the travel, then climbs to 1: t 0.875 gives 0.5.
    // Only in that last stretch does beats shift the corners.
    const float e = t > 0.75f ? (t - 0.75f) * 4 : 0.0f;
    const float k1 = s.fourInchOrPad ? 2.0f : 10.0f, k2 = s.fourInchOrPad ? 20.0f : 14.0f;
    const float ex = s1 * e * s.beats;
    const float dy = s2 * k1 * t;
    const float dx = ex + s1 * t * k2;
    const float a0 = s.start + rot, a1 = s.start + 45 + rot;

    const Point a = polarPoint(o, a0, s.outer) + Point{ex, -dy};
    const Point b = polarPoint(o, a1, s.outer) + Point{-ex, -dy};
    const Point dPoint = polarPoint(o, a0, s.inner) + Point{dx, dy};
    const Point ePoint = polarPoint(o, a1, s.inner) + Point{-dx, dy};
    // The curve handles start along the tangents at the corners, a0 + 90 and a1 - 90. The added
    // 22.5 degrees, half the 45 between the corners, swing them toward the chord, so the curved
    // edges flatten as t nears 1.
    const float forward = rot + s.start + 90 + 22.5f * t;
    const float backward = rot + s.start - 45 - 22.5f * t;

    Path path;
    path.moveTo(a);
    path.cubicTo(polarPoint(a, forward, 25), polarPoint(b, backward, 25), b);
    path.lineTo(ePoint);
    path.cubicTo(polarPoint(ePoint, backward, 12.5f), polarPoint(dPoint, forward, 12.5f), dPoint);
    path.lineTo(a);
    path.close();
    return path;
}

void TWArcAnim::draw(Canvas& canvas)
{
    View::draw(canvas);
    if (parent_.expired())
        return;
    const Path path = shapePath(shape(), {bounds().midX(), bounds().midY()});
    const auto colors = TWArcButton::patternRingColors();
    canvas.fillPath(path, colors.pressedFill, Shadow{{0.1f, -0.1f}, 8.5f, colors.shadow1});
    canvas.strokePath(path, colors.pressedStroke, 1, Shadow{{0.1f, -0.1f}, 7.0f, colors.shadow2});
}
