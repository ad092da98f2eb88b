/*
 * Tests a touch by comparing squared distances, so a point exactly on the rim misses.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsCircularView.h"

using namespace Platform::UI;

bool TWDrumsCircularView::pointInside(Point point) const
{
    const float radius = frame().height() / 2;
    const float dx = point.x - radius, dy = point.y - radius;
    return dx * dx + dy * dy < radius * radius;
}
