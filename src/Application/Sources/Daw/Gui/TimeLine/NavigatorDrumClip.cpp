/*
 * Paints a flat dark block that takes no touches and strokes a one-point black outline over it.
 */
#include "Application/Sources/Daw/Gui/TimeLine/NavigatorDrumClip.h"

using namespace Platform::UI;

NavigatorDrumClip::NavigatorDrumClip()
{
    setBackgroundColor(Color::rgba(44 / 255.0f, 45 / 255.0f, 47 / 255.0f));
    setUserInteractionEnabled(false);
}

void NavigatorDrumClip::drawOverSubviews(Canvas& canvas)
{
    const auto& b = bounds();
    Path outline;
    // Half a point inwards keeps the whole one-point stroke inside the bounds.
    outline.addRect({b.origin.x + 0.5f, b.origin.y + 0.5f, b.width() - 1, b.height() - 1});
    canvas.strokePath(outline, Color::rgba(0, 0, 0), 1);
}
