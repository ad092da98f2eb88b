/*
 * Stateless functions that read a view's frame, bounds or centre, compute a new rectangle and
 * write it back or return it. One group works through the frame, another through bounds and centre
 * together, and the quadrant and size functions only calculate and leave the view alone. Several
 * build on one another, so a change to setFrameOrigin, setTopLeftBounds or setAbsoluteBounds also
 * reaches their thin wrappers.
 */
#include "MTK/Nxux/Widgets/UXViewExtension.h"

using Platform::UI::Point;
using Platform::UI::Rect;
using Platform::UI::Size;
using Platform::UI::View;

namespace UXViewExtension {

void setPositionXAndY(View& view, float x, float y) { setFrameOrigin(view, {x, y}); }

void setFrameOrigin(View& view, Point origin)
{
    const Rect f = view.frame();
    view.setFrame({origin.x, origin.y, f.width(), f.height()});
}

void moveRelativeXAndY(View& view, float dx, float dy) { view.setFrame(view.frame().offsetBy(dx, dy)); }

// The top edge stays, so the view grows downward; a negative count shrinks it.
void increaseHeight(View& view, int points)
{
    const Rect f = view.frame();
    view.setFrame({f.minX(), f.minY(), f.width(), f.height() + static_cast<float>(points)});
}

void setVisible(View& view, bool visible) { view.setHidden(!visible); }

void removeSubviews(View& view)
{
    // The list is read afresh on every pass, because each removal changes it and would upset an
    // iterator over it.
    while (!view.subviews().empty())
        view.subviews().back()->removeFromSuperview();
}

void setAutoresizingMaskAllEdges(View& view)
{
    using namespace Platform::UI;
    view.setAutoresizingMask(kFlexibleLeftMargin | kFlexibleWidth | kFlexibleRightMargin | kFlexibleTopMargin |
                             kFlexibleHeight | kFlexibleBottomMargin);
}

Platform::UI::Color colorWithIntegerRGB(int red, int green, int blue)
{
    // Components are not clamped: 255 gives 1.0 and 51 gives 0.2, but 510 would give 2.0.
    const auto unit = [](int v) { return static_cast<float>(v) / 255.0f; };
    return {unit(red), unit(green), unit(blue), 1};
}

void setTopLeftBounds(View& view, const Rect& bounds)
{
    // Size and centre are read before setBounds, since the shift is the difference from the old
    // size. Growing from 100 to 140 wide with the centre at x 50 moves the centre to 70, so the
    // left edge stays at 0.
    const Size old = view.bounds().size;
    const Point centre = view.center();
    view.setBounds(bounds);
    view.setCenter({centre.x + (bounds.width() - old.width) * 0.5f, centre.y + (bounds.height() - old.height) * 0.5f});
}

void setTopLeftBoundsSize(View& view, Size size)
{
    setTopLeftBounds(view, Rect{view.bounds().minX(), view.bounds().minY(), size.width, size.height});
}

// The bounds origin goes back to zero, whatever it was. For {10, 20, 100, 40} the bounds become
// {0, 0, 100, 40} and the centre {60, 40}.
void setAbsoluteBounds(View& view, const Rect& rect)
{
    view.setBounds({0, 0, rect.width(), rect.height()});
    view.setCenter({rect.midX(), rect.midY()});
}

void setAbsoluteTopLeftPosition(View& view, Point origin)
{
    setAbsoluteBounds(view, {origin.x, origin.y, view.bounds().width(), view.bounds().height()});
}

// The offset shifts the strip inward from its edge without changing its size. With bounds {0, 0,
// 100, 200}, fraction 0.25 and offset 10, side 0 gives y 10 and height 50, side 1 gives y 140 and
// height 50.
Rect rectWithScalarFromQuadrant(const View& view, float fraction, int side, int offset)
{
    const Rect r = view.bounds();
    const auto o = static_cast<float>(offset);
    switch (side) {
    case 0: return {r.minX(), r.minY() + o, r.width(), r.height() * fraction};
    case 1: return {r.minX(), (1 - fraction) * r.height() - o, r.width(), r.height() * fraction};
    case 2: return {r.minX() + o, r.minY(), r.width() * fraction, r.height()};
    case 3: return {(1 - fraction) * view.frame().width() - o, r.minY(), r.width() * fraction, r.height()};
    default: return r;
    }
}

Rect rectWithScalarFromQuadrant(const View& view, float fraction, int side, const Platform::UI::EdgeInsets& insets)
{
    // The strip's size is the fraction of what the insets leave, not of the whole bounds.
    const Rect r = view.bounds().insetBy(insets);
    switch (side) {
    case 0: return {r.minX(), r.minY(), r.width(), r.height() * fraction};
    case 1: return {r.minX(), (1 - fraction) * r.height(), r.width(), r.height() * fraction};
    case 2: return {r.minX(), r.minY(), r.width() * fraction, r.height()};
    case 3: return {(1 - fraction) * view.frame().width(), r.minY(), r.width() * fraction, r.height()};
    default: return r;
    }
}

// The height test sees the size already narrowed by the width test, so the order matters: 400 x
// 300 into 200 x 100 becomes 200 x 150 and then about 133 x 100. A size that already fits comes
// back unchanged, never enlarged.
Size adaptSizeForRect(Size size, const Rect& rect)
{
    if (size.width > rect.width() && size.width > 0)
        size = {rect.width(), size.height * rect.width() / size.width};
    if (size.height > rect.height() && size.height > 0)
        size = {size.width * rect.height() / size.height, rect.height()};
    return size;
}

} // namespace UXViewExtension
