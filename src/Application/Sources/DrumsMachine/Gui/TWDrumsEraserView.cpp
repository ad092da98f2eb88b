/*
 * Repeated drag-over calls drive two flags: the first call with a deletable copy inside schedules
 * the question, and a call that finds the copy elsewhere cancels it. isArmed_ marks that a stay
 * has begun, isActive_ that its timer has fired. deactivateEraser clears both, so the next stay
 * starts afresh.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsEraserView.h"

#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Platform/RunLoop/RunLoop.h"

using namespace Platform::UI;

// The scheduled closure holds a plain this, so it must not outlive the view.
TWDrumsEraserView::~TWDrumsEraserView() { Platform::RunLoop::main().cancelPerforms(this); }

DragIndex TWDrumsEraserView::onOverlappingIndexForItem(DraggableSurface& copy)
{
    const auto& source = copy.sourceItem();
    const auto holder = source ? source->superview() : nullptr;
    // Only what its holder can take off the screen: a slot in a strip, a marker in a slot.
    if (!std::dynamic_pointer_cast<DeletableItemHolder>(holder)) {
        deactivateEraser();
        return DragIndex::indexWithPosition(-1, kDragModeNone);
    }
    const Rect frame = copy.frame();
    const Point c = convertPointFrom({frame.midX(), frame.midY()}, copy.superview().get());
    if (!bounds().contains(c)) {
        deactivateEraser();
        return DragIndex::indexWithPosition(-1, kDragModeNone);
    }
    // isArmed_ stays set after the timer fires, so further calls during the same stay schedule
    // nothing.
    if (!isArmed_) {
        isArmed_ = true;
        Platform::RunLoop::main().performAfter(kArmSeconds, this, 0, [this] { activateEraser(); });
    }
    return DragIndex::indexWithPosition(0, kDragModeInsert);
}

bool TWDrumsEraserView::onDropItem(const std::shared_ptr<DraggableItem>&, int)
{
    // Read before the reset, which clears isActive_.
    const bool asked = isActive_;
    deactivateEraser();
    return asked;
}

void TWDrumsEraserView::activateEraser()
{
    isActive_ = true;
    if (auto owner = delegate_.lock())
        owner->onEraseCommandSent();
}

void TWDrumsEraserView::deactivateEraser()
{
    Platform::RunLoop::main().cancelPerforms(this);
    isActive_ = false;
    isArmed_ = false;
}
