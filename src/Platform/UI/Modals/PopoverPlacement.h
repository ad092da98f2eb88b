#pragma once
// Where a box pointing at a rectangle goes: on the permitted side with the most room (the
// arrow names the side it points from: up means the box lies below), centred on the
// rectangle and kept a margin inside the area, shrunk to fit when it must.

#include "Platform/UI/Geometry/Rect.h"

namespace Platform::UI {

enum PopoverArrowDirection : unsigned {
    kPopoverArrowUp = 1,
    kPopoverArrowDown = 2,
    kPopoverArrowLeft = 4,
    kPopoverArrowRight = 8,
    kPopoverArrowAny = 15,
};

struct PopoverPlacement {
    static constexpr float kEdgeMargin = 10;
    static constexpr float kArrowLength = 13;

    unsigned arrow = kPopoverArrowUp;
    Rect frame;

    // No permitted direction counts as any.
    static PopoverPlacement place(Size area, const Rect& anchor, Size wanted, unsigned permitted);
};

} // namespace Platform::UI
