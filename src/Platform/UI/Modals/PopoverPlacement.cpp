/*
 * Picks the permitted side with the most room, then sizes, centres and clamps the box. In a 320 x
 * 480 area, an anchor spanning x 10 to 50 and y 20 to 40 leaves 440 below, so the arrow is up. A
 * 200 x 100 box then starts at y 53, and its x of -70 is clamped to 10.
 */
#include "Platform/UI/Modals/PopoverPlacement.h"

#include <algorithm>

namespace Platform::UI {

PopoverPlacement PopoverPlacement::place(Size area, const Rect& anchor, Size wanted, unsigned permitted)
{
    struct Side {
        unsigned arrow;
        float room;
    };
    const Side sides[] = {{kPopoverArrowUp, area.height - anchor.maxY()},
                          {kPopoverArrowDown, anchor.minY()},
                          {kPopoverArrowLeft, area.width - anchor.maxX()},
                          {kPopoverArrowRight, anchor.minX()}};
    if ((permitted & kPopoverArrowAny) == 0)
        permitted = kPopoverArrowAny;
    const Side* best = nullptr;
    // Strictly more room is needed to replace a side, so ties go to the earlier entry. At least
    // one direction is permitted by now, so best is never null after the loop.
    for (const Side& side : sides)
        if ((permitted & side.arrow) && (!best || side.room > best->room))
            best = &side;

    const float m = kEdgeMargin;
    const Size size{std::max(0.0f, std::min(wanted.width, area.width - 2 * m)),
                    std::max(0.0f, std::min(wanted.height, area.height - 2 * m))};
    Point origin;
    switch (best->arrow) {
    case kPopoverArrowUp: origin = {anchor.midX() - size.width * 0.5f, anchor.maxY() + kArrowLength}; break;
    case kPopoverArrowDown:
        origin = {anchor.midX() - size.width * 0.5f, anchor.minY() - kArrowLength - size.height};
        break;
    case kPopoverArrowLeft: origin = {anchor.maxX() + kArrowLength, anchor.midY() - size.height * 0.5f}; break;
    default: origin = {anchor.minX() - kArrowLength - size.width, anchor.midY() - size.height * 0.5f}; break;
    }
    // The inner max keeps clamp's upper bound from dropping below the margin in a tiny area.
    origin.x = std::clamp(origin.x, m, std::max(m, area.width - m - size.width));
    origin.y = std::clamp(origin.y, m, std::max(m, area.height - m - size.height));
    return {best->arrow, Rect(origin, size)};
}

} // namespace Platform::UI
