#pragma once
// Where a dragged pattern would land on a drop target: a position and a drag mode. The two
// travel as the x and y of one point, as floats, and read back truncated.

#include "Platform/UI/Geometry/Point.h"

enum DragMode : int {
    kDragModeNone = 0,
    kDragModeInsert = 1,  // insert before the slot at the position
    kDragModeReplace = 2, // replace the pattern of the slot at the position
    kDragModeFillIn = 3,  // make it the fill-in of that slot
    kDragModeFillOut = 4, // make it the fill-out of that slot
};

class DragIndex {
public:
    static DragIndex indexWithPosition(int position, int mode)
    {
        DragIndex index;
        index.indexPoint_ = {static_cast<float>(position), static_cast<float>(mode)};
        return index;
    }

    int dragPosition() const { return static_cast<int>(indexPoint_.x); }
    int dragMode() const { return static_cast<int>(indexPoint_.y); }
    Platform::UI::Point indexPoint() const { return indexPoint_; }
    void setIndexPoint(Platform::UI::Point point) { indexPoint_ = point; }

    friend bool operator==(const DragIndex& a, const DragIndex& b)
    {
        return a.dragPosition() == b.dragPosition() && a.dragMode() == b.dragMode();
    }

private:
    Platform::UI::Point indexPoint_;
};
