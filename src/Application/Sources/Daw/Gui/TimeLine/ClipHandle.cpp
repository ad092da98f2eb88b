/*
 * Draws a clip's corner handles as dark triangles, with grip lines on the bottom ones. The shape
 * is smaller than the view, so shapeOrigin pushes it into the handle's outer corner and draw works
 * from that origin.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ClipHandle.h"

#include "Platform/UI/Drawing/Canvas.h"

#include <utility>

using namespace Platform::UI;

ClipHandle::ClipHandle(Type type) : type_(type) { setBackgroundColor(Color::clear()); }

std::shared_ptr<ClipHandle> ClipHandle::make(Type type, const Rect& frame)
{
    auto handle = std::make_shared<ClipHandle>(type);
    handle->setFrame(frame);
    return handle;
}

// In a 30-point handle the 24-point shape leaves 6 points over, so the bottom right one starts at
// (6, 6) and the top left one at (0, 0).
Point ClipHandle::shapeOrigin() const
{
    const bool right = type_ == kBottomRight || type_ == kTopRight;
    const bool bottom = type_ == kBottomLeft || type_ == kBottomRight;
    return {right ? bounds().width() - kShape : 0, bottom ? bounds().height() - kShape : 0};
}

void ClipHandle::draw(Canvas& canvas)
{
    const auto [ox, oy] = shapeOrigin();
    Path triangle;
    switch (type_) {
    case kBottomLeft:
        triangle.moveTo({ox + 1, oy + 1});
        triangle.lineTo({ox + 23, oy + 23});
        triangle.lineTo({ox + 4, oy + 23});
        // The curve rounds the corner that meets the clip's own corner; the closing line then runs
        // back up the outer side.
        triangle.quadTo({ox + 1, oy + 23}, {ox + 1, oy + 20});
        break;
    case kBottomRight:
        triangle.moveTo({ox + 23, oy + 1});
        triangle.lineTo({ox + 1, oy + 23});
        triangle.lineTo({ox + 20, oy + 23});
        triangle.quadTo({ox + 23, oy + 23}, {ox + 23, oy + 20});
        break;
    case kTopLeft:
        triangle.moveTo({ox + 23, oy});
        triangle.lineTo({ox, oy});
        triangle.lineTo({ox, oy + 23});
        break;
    case kTopRight:
        triangle.moveTo({ox + 1, oy});
        triangle.lineTo({ox + 24, oy});
        triangle.lineTo({ox + 24, oy + 23});
        break;
    }
    triangle.close();
    canvas.fillPath(triangle, Color::rgba(0, 0, 0, 0.4f));
    if (type_ != kBottomLeft && type_ != kBottomRight)
        return;
    // Grip lines, each over a one-point dark shadow to its right.
    const float y0 = oy + 2;
    // The left handle's values omit ox because its shape starts at x 0. The right handle mirrors
    // them within the 24-point square: 6, 10 and 14 become 18, 14 and 10.
    const float xs[3] = {type_ == kBottomLeft ? 6.0f : ox + 18, type_ == kBottomLeft ? 10.0f : ox + 14,
                         type_ == kBottomLeft ? 14.0f : ox + 10};
    // The tops step down with the slanted edge, 2 or 3 points below it, so the lines stay inside
    // the triangle.
    const float tops[3] = {y0 + 7, y0 + 11, y0 + 14};
    for (int i = 0; i < 3; ++i) {
        // The darker line comes first, so the lighter one covers all but its right half point.
        for (const auto& [dx, colour] :
             {std::pair{0.5f, Color::white(1.0f / 3)}, std::pair{0.0f, Color::white(2.0f / 3)}}) {
            Path line;
            line.moveTo({xs[i] + dx, tops[i]});
            line.lineTo({xs[i] + dx, y0 + 17});
            canvas.strokePath(line, colour, 1);
        }
    }
}
