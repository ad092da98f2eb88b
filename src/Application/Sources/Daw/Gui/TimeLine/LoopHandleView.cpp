/*
 * Builds the handle's corner triangle from the current bounds at each draw, mirrored for the right
 * side, and fills and outlines it in one colour.
 */
#include "Application/Sources/Daw/Gui/TimeLine/LoopHandleView.h"

using namespace Platform::UI;

LoopHandleView::LoopHandleView(bool isLeft, bool tablet) : isLeft_(isLeft), tablet_(tablet)
{
    setBackgroundColor(Color::clear());
}

void LoopHandleView::setFillColor(Color color)
{
    fillColor_ = color;
    setNeedsDisplay();
}

Path LoopHandleView::trianglePath() const
{
    const float w = bounds().size.width, h = bounds().size.height, c = legLength();
    // On the phone, a right handle 40 wide and 30 high has corners (40, 13), (23, 30) and (40,
    // 30).
    const float corner = isLeft_ ? 0 : w;
    const float inward = isLeft_ ? c : w - c;
    Path path;
    path.moveTo({corner, h - c});
    path.lineTo({inward, h});
    path.lineTo({corner, h});
    path.close();
    return path;
}

void LoopHandleView::draw(Canvas& canvas)
{
    const Path triangle = trianglePath();
    canvas.fillPath(triangle, fillColor_);
    canvas.strokePath(triangle, fillColor_, 1);
}
