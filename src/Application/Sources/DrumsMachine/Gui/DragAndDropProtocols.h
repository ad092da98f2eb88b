#pragma once
// The protocols that bind a drag together: the owner of the drag (the drum screen's
// controller) hears every step of it, the drop targets (the sequence strips, the eraser)
// answer where an item would land and take the drop, and the floating copy tells its item
// when it has gone. All on the main thread.

#include "Application/Sources/DrumsMachine/Gui/DragIndex.h"

#include <limits>
#include <memory>

class ActiveCorner;
class DraggableItem;
class DraggableSurface;

// The one answer of a strip with nothing selected.
inline constexpr int kNoSelectedItem = std::numeric_limits<int>::max();

class DragAndDropEventDelegate {
public:
    virtual ~DragAndDropEventDelegate() = default;
    virtual void onItemHasBeenSelected(DraggableItem& item) = 0;
    // The copy is about to show: the owner puts it into a view of its choice.
    virtual void onItemHasBeenPicked(const std::shared_ptr<DraggableSurface>& copy) = 0;
    virtual void onItemIsBeingDragged(DraggableSurface& copy) = 0;
    // True when the drop took effect (the copy fades where it is; else it flies home).
    virtual bool onItemHasBeenDropped(DraggableSurface& copy) = 0;
    // Every drag ends here, before its drop is reported.
    virtual void onItemHasDone(DraggableSurface& copy) = 0;
};

// A view that can take an item off the screen when asked: a strip for its slots, a slot
// for its fill markers. The eraser asks a dragged item's superview.
class DeletableItemHolder {
public:
    virtual ~DeletableItemHolder() = default;
    virtual bool onDeleteItem(DraggableItem& item) = 0;
};

class DragAndDropSurfaceDelegate : public DeletableItemHolder {
public:
    virtual int onGetSelectedItemIndex() = 0;
    virtual void onSelectItem(DraggableItem& item) = 0;
    virtual bool onPickItem(DraggableItem& item) = 0;
    virtual bool onMoveItem(DraggableItem& item, int position) = 0;
    virtual bool onDropItem(const std::shared_ptr<DraggableItem>& item, int position) = 0;
    virtual DragIndex onOverlappingIndexForItem(DraggableSurface& copy) = 0;
};

class DragAndDropItemDelegate {
public:
    virtual ~DragAndDropItemDelegate() = default;
    virtual void onItemHasDisappeared(DraggableSurface& copy) = 0;
};

class ActiveCornerDelegate {
public:
    virtual ~ActiveCornerDelegate() = default;
    virtual void onActiveCornerHasHit(ActiveCorner& corner) = 0;
    virtual void onActiveCornerHasEnded(ActiveCorner& corner) = 0;
};
