// The drum screen's drag and drop: a tap on a slot, the floating copy's travel over the
// strips and where it lands. A drop changes the view it lands on at once and the model after
// it; the model's callbacks bring the other strip in step.

#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceActivationLock.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"

namespace UI = Platform::UI;

namespace {

constexpr const char* kDragToSequence = "Drag the pattern to the sequence";
constexpr const char* kHoldToClear = "Drag and hold\nhere to clear\nthe sequence";
constexpr const char* kDragOutHint =
    "Drag out to\ndelete or double\ntap to copy. Drag and\nhold here to clear\nthe sequence.";

// The slot a tapped or dragged item stands for: the item itself, or a fill marker's slot.
ScrollViewItem* slotOf(DraggableItem& item)
{
    // A fill marker sits inside its slot, so its parent is the slot. A row of the pattern list or
    // a marker with no parent gives null, which callers must test.
    if (item.isFill())
        return dynamic_cast<ScrollViewItem*>(item.superview().get());
    return dynamic_cast<ScrollViewItem*>(&item);
}

// Appends when the position is the slot count, else inserts before it.
void placeFile(DrumMachine& model, const DrumMachineFile::Ptr& file, int position)
{
    // With four slots, position 4 or more appends, while position 3 inserts before the last slot.
    if (position >= static_cast<int>(model.sequenceList().size()))
        model.sequenceAddFile(file);
    else
        model.sequenceInsertFile(file, position);
}

// Holds its own pointers, so the fills outlive the slot they were read from once the model removes
// or replaces it. Null means no fill.
struct Fills {
    DrumMachineFile::Ptr in, out;
};

Fills fillsOfSlot(const DrumMachine& model, int index)
{
    const auto& slots = model.sequenceList();
    // An index outside the sequence, including the -1 that stands for an item with no slot, gives
    // two null fills.
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return {};
    const auto& slot = slots[static_cast<std::size_t>(index)];
    return {slot.fillIn ? slot.fillIn->file() : nullptr, slot.fillOut ? slot.fillOut->file() : nullptr};
}

} // namespace

bool TWDrumsViewController::copyIsOver(DraggableSurface& copy, const UI::View& target) const
{
    // A copy that is detached or in another window shares no coordinates with the target, so it
    // counts as not over it.
    if (!copy.superview() || !target.window() || copy.window() != target.window())
        return false;
    // Partial overlap is enough, so a copy can be over both strips at once; the drop code then
    // favours the external strip.
    return copy.convertRectTo(copy.bounds(), &target).intersects(target.bounds());
}

// A double tap is left to the drop handling, which copies the slot. A single tap moves the model's
// sequence position, unless the slot lies directly in the external strip, and then selects the
// slot at that index in both strips.
void TWDrumsViewController::onItemHasBeenSelected(DraggableItem& item)
{
    if (item.doubleTouch() || !dm_)
        return;
    ScrollViewItem* slot = slotOf(item);
    if (!slot)
        return;
    const auto external = external_.lock();
    const bool inExternal = external && item.superview() == external;
    if (!inExternal)
        dm_->gotoPositionSequenceIndex(slot->getPosition());
    rotaryController_->turnAllButtonsOff();
    // During playback a tap outside the external strip has already moved the position and ends
    // here, with no slot selected in the strips.
    if (dm_->isPlaying() && !inExternal)
        return;
    if (external) {
        // The position comes from one strip but indexes both, so it is checked against the length
        // of each before use.
        if (slot->getPosition() < static_cast<int>(external->items().size()))
            external->onSelectItem(*external->items()[static_cast<std::size_t>(slot->getPosition())]);
    }
    if (slot->getPosition() < static_cast<int>(sequenceScrollView_->items().size()))
        sequenceScrollView_->onSelectItem(*sequenceScrollView_->items()[static_cast<std::size_t>(slot->getPosition())]);
}

void TWDrumsViewController::onItemHasBeenPicked(const std::shared_ptr<DraggableSurface>& copy)
{
    const auto& source = copy->sourceItem();
    const auto external = external_.lock();
    UI::View::Ptr home = source ? source->superview() : nullptr;
    // The parent of a marker is its slot, so reaching the strip takes one more step up.
    if (source && source->isFill() && home)
        home = home->superview();
    const auto& main = mainViewController();
    // A copy from the external strip moves to the main view even if it already has a parent; other
    // copies join this view only when they have none. Testing external first keeps a parentless
    // item from matching a missing strip.
    if (external && home == external && main)
        main->view()->addSubview(copy);
    else if (!copy->superview())
        view()->addSubview(copy);
    showInfoForItem(*copy);
    sequenceScrollView_->onTouchStarted();
    if (external)
        external->onTouchStarted();
}

void TWDrumsViewController::showInfoForItem(DraggableSurface& copy)
{
    const auto& source = copy.sourceItem();
    UI::View::Ptr home = source ? source->superview() : nullptr;
    if (source && source->isFill() && home)
        home = home->superview();
    // The overlap is looked up only for items of this screen's strip. Items of the external strip
    // and of the pattern list share the first message.
    if (home != sequenceScrollView_)
        infoView_->displayMessage(kDragToSequence);
    else if (infoView_->onOverlappingIndexForItem(copy).dragMode() == 1)
        infoView_->displayMessage(kHoldToClear);
    else
        infoView_->displayMessage(kDragOutHint);
}

void TWDrumsViewController::onItemIsBeingDragged(DraggableSurface& copy)
{
    const auto& source = copy.sourceItem();
    if (!source)
        return;
    // The original stays dimmed during the drag; onItemHasBeenDropped sets it back to 1.
    source->setAlpha(0.5f);
    showInfoForItem(copy);
    const auto& file = source->ref();
    const auto external = external_.lock();
    auto highlight = [&copy, &file, this](SequenceScrollView& strip) {
        // A strip the copy is not over gets a null file and no index, which clears the highlight
        // left by an earlier move.
        if (copyIsOver(copy, strip))
            strip.showHiliteForFile(file, strip.onOverlappingIndexForItem(copy));
        else
            strip.showHiliteForFile(nullptr, std::nullopt);
        strip.onTouchMoved();
    };
    UI::View::Ptr home = source->superview();
    if (source->isFill() && home)
        home = home->superview();
    // An item from a strip highlights just that strip, while one from elsewhere can land on either
    // and so highlights both.
    if (home == sequenceScrollView_) {
        highlight(*sequenceScrollView_);
    } else if (external && home == external) {
        highlight(*external);
    } else {
        highlight(*sequenceScrollView_);
        if (external)
            highlight(*external);
    }
}

// Closes the touch that onItemHasBeenPicked started on the strips.
void TWDrumsViewController::onItemHasDone(DraggableSurface&)
{
    sequenceScrollView_->onTouchEnded();
    if (const auto external = external_.lock())
        external->onTouchEnded();
}

// Changes the model only. It must run while the slot still recognises the marker, as that is how a
// fill-in is told from a fill-out; an unknown marker changes nothing.
void TWDrumsViewController::deleteFill(DraggableItem& marker, ScrollViewItem& slot)
{
    if (!dm_)
        return;
    if (slot.isItemFillIn(marker))
        dm_->sequenceSetFillIn(slot.getPosition(), nullptr);
    else if (slot.isItemFillOut(marker))
        dm_->sequenceSetFillOut(slot.getPosition(), nullptr);
}

std::shared_ptr<ScrollViewItem> TWDrumsViewController::newSlotViewForFile(const DrumMachineFile::Ptr& file,
                                                                          SequenceScrollView& strip,
                                                                          const UI::Rect& frame)
{
    // The view starts from an empty sequence item, so it carries no fills of the source slot. Its
    // width is measured by the given strip, so each strip needs a view of its own.
    auto item = newSlotView(DrumMachineSequenceItem{});
    item->setRef(file);
    item->setFrame(UI::Rect(frame.origin.x, frame.origin.y, strip.displayWidthForFile(file), frame.height()));
    return item;
}

bool TWDrumsViewController::onItemHasBeenDropped(DraggableSurface& copy)
{
    // Done before the checks, so a rejected drop clears the eraser and the hint too.
    infoView_->resetEraser();
    clearInfoMessage();
    // Copying the shared pointer keeps the source alive while the strips below delete it.
    const auto source = copy.sourceItem();
    if (!source || !dm_ || !isViewLoaded())
        return false;
    source->setAlpha(1.0f);

    const auto external = external_.lock();
    const bool fill = source->isFill();
    const UI::View::Ptr home = source->superview();
    const UI::View::Ptr homeStrip = fill && home ? home->superview() : home;
    const bool overOwn = copyIsOver(copy, *sequenceScrollView_);
    const bool overExt = external && copyIsOver(copy, *external);
    // Compares the direct parent, so a marker from this screen's strip gives false. fromExt looks
    // past the marker's slot and is true for markers of the external strip, which is why later
    // tests combine these flags with fill.
    const bool fromOwn = home == sequenceScrollView_;
    const bool fromExt = external && homeStrip == external;

    if (!fromOwn && !overOwn && !fill && !fromExt && !overExt)
        return false; // dropped outside every strip

    // Taps on a slot or marker are settled in this branch, and every path through it returns
    // false, so only drags reach the code below.
    if (source->hasBeenSelected() && (fill || fromOwn || fromExt)) {
        ScrollViewItem* slot = slotOf(*source);
        if (!slot)
            return false;
        if (isLearningLoop_) {
            // A negative point A means none is chosen yet. Tapping slot 2 and then slot 5 first
            // stores A = 2 and B = -1, then B = 5 and calls loopSequence.
            if (loopPointA_ < 0) {
                loopPointA_ = slot->getPosition();
                loopPointB_ = -1;
            } else {
                loopPointB_ = slot->getPosition();
                loopSequence();
            }
            onLoopStatusChanged();
            return false;
        }
        if (source->doubleTouch())
            copyTappedSlot(copy, *source, overExt);
        return false;
    }

    // Stays in scope until the method returns, so it covers both the removal below and the whole
    // of dropOnTarget.
    const SequenceActivationLock lock(*dm_);
    const bool overHome = home && copyIsOver(copy, *home);
    // A drag that ends clear of both strips and of its own home is a removal.
    if (home && !overOwn && !overExt && !overHome) {
        if (auto* holder = dynamic_cast<DeletableItemHolder*>(home.get())) {
            // Read before the view is deleted, because deleting may renumber the slots.
            const int position = slotOf(*source) ? slotOf(*source)->getPosition() : -1;
            // For a whole slot of the external strip the model changes first, and both strips are
            // told afterwards without regard to their answers.
            if (!fill && external && home == external) {
                dm_->sequenceRemoveIndex(position);
                holder->onDeleteItem(*source);
                sequenceScrollView_->onDeleteItem(*source);
                return true;
            }
            auto* slot = fill ? dynamic_cast<ScrollViewItem*>(home.get()) : nullptr;
            // Asked before onDeleteItem takes the marker away, after which the slot could no
            // longer say which fill it was.
            const bool fillIn = slot && slot->isItemFillIn(*source);
            const bool fillOut = slot && slot->isItemFillOut(*source);
            // Here the home view decides: the other strip and the model follow only if it accepts.
            // A refusal leaves them alone and falls through to dropOnTarget.
            if (holder->onDeleteItem(*source)) {
                if (!fill) {
                    const auto other = fromOwn ? external : (fromExt ? sequenceScrollView_ : nullptr);
                    if (other)
                        other->onDeleteItem(*source);
                    dm_->sequenceRemoveIndex(position);
                } else if (fillIn) {
                    dm_->sequenceSetFillIn(position, nullptr);
                } else if (fillOut) {
                    dm_->sequenceSetFillOut(position, nullptr);
                }
                return true;
            }
        }
    }
    return dropOnTarget(copy, *source, home, overExt);
}

// A double tap on a slot copies it just after itself in both strips.
void TWDrumsViewController::copyTappedSlot(DraggableSurface& copy, DraggableItem& source, bool overExt)
{
    ScrollViewItem* slot = slotOf(source);
    if (!slot)
        return;
    // For a double-tapped fill marker this is the fill's own pattern, which then becomes a full
    // slot after the one holding it.
    const auto& file = source.ref();
    const int position = slot->getPosition() + 1;
    const auto external = external_.lock();
    std::shared_ptr<ScrollViewItem> forExt = external ? newSlotViewForFile(file, *external, copy.frame()) : nullptr;
    auto forOwn = newSlotViewForFile(file, *sequenceScrollView_, copy.frame());
    // The strip under the copy is asked first, and its refusal ends the copy before the other
    // strip or the model has changed.
    if (overExt && external) {
        if (!external->onDropItem(forExt, position))
            return;
        sequenceScrollView_->onDropItem(forOwn, position);
    } else {
        if (!sequenceScrollView_->onDropItem(forOwn, position))
            return;
        if (external)
            external->onDropItem(forExt, position);
    }
    placeFile(*dm_, file, position);
}

bool TWDrumsViewController::dropOnTarget(DraggableSurface& copy, DraggableItem& source, const UI::View::Ptr& home,
                                         bool overExt)
{
    const auto external = external_.lock();
    SequenceScrollView& target = overExt && external ? *external : *sequenceScrollView_;
    const DragIndex index = target.onOverlappingIndexForItem(copy);
    int position = index.dragPosition();
    const auto& file = source.ref();
    const bool fill = source.isFill();
    const UI::View::Ptr homeStrip = fill && home ? home->superview() : home;
    const bool fromOwn = home == sequenceScrollView_;
    const bool fromExt = external && homeStrip == external;
    ScrollViewItem* sourceSlot = slotOf(source);
    // Taken before any strip moves its views, so it still matches the model's numbering.
    const int sourcePosition = sourceSlot ? sourceSlot->getPosition() : -1;

    switch (index.dragMode()) {
    case kDragModeInsert: {
        if ((!fill && fromExt) || fromOwn) {
            auto* strip = dynamic_cast<DragAndDropSurfaceDelegate*>(home.get());
            if (!strip || !strip->onMoveItem(source, position))
                return false;
            // Removing the slot drops its fills from the model and placing the file does not bring
            // them back, so they are read first and set again at the new position.
            const Fills kept = fillsOfSlot(*dm_, sourcePosition);
            dm_->sequenceRemoveIndex(sourcePosition);
            // Removal shifts later slots down by one. Moving B in A B C D from 1 to position 3
            // leaves A C D, so B goes in at 2 and gives A C B D, still just before D. A move
            // towards the front needs no shift.
            if (sourcePosition < position)
                --position;
            placeFile(*dm_, file, position);
            dm_->sequenceSetFillIn(position, kept.in);
            dm_->sequenceSetFillOut(position, kept.out);
            return true;
        }
        auto forTarget = newSlotViewForFile(file, target, copy.frame());
        if (!target.onDropItem(forTarget, position))
            return false;
        // Null when the target is this screen's strip and there is no external one.
        SequenceScrollView* other = &target == sequenceScrollView_.get() ? external.get() : sequenceScrollView_.get();
        if (other)
            other->onDropItem(newSlotViewForFile(file, *other, copy.frame()), position);
        placeFile(*dm_, file, position);
        // A marker inserted as a slot leaves its old one. deleteFill asks that slot for its
        // position now, not the value read before the insertion.
        if (fill && sourceSlot)
            deleteFill(source, *sourceSlot);
        return true;
    }
    case kDragModeReplace: {
        const bool overHome = home && copyIsOver(copy, *home);
        if (fill && (overExt || overHome))
            return false;
        // Fills travel with a slot replaced within its own strip. In other cases kept is empty, so
        // the calls below clear the fills of the replaced slot.
        const bool keepFills = (overExt && fromExt) || (!overExt && fromOwn);
        const Fills kept = keepFills ? fillsOfSlot(*dm_, sourcePosition) : Fills{};
        if (!fill && (fromOwn || fromExt) && sourcePosition == position)
            return false; // a slot dropped onto itself
        dm_->sequenceReplaceFile(file, position);
        dm_->sequenceSetFillIn(position, kept.in);
        dm_->sequenceSetFillOut(position, kept.out);
        // Removed last, since position counts slots before the removal. Dragging slot 1 onto slot
        // 3 replaces 3 and then removes 1, so the pattern ends up at 2.
        removeSourceSlot(source, home);
        return true;
    }
    case kDragModeFillIn:
    case kDragModeFillOut:
        if (index.dragMode() == kDragModeFillIn)
            dm_->sequenceSetFillIn(position, file);
        else
            dm_->sequenceSetFillOut(position, file);
        removeSourceSlot(source, home);
        return true;
    default: return false;
    }
}

// After a slot's pattern went onto another slot: the slot dragged from a strip leaves it (and
// the other strip), a fill marker leaves its slot.
void TWDrumsViewController::removeSourceSlot(DraggableItem& source, const UI::View::Ptr& home)
{
    const auto external = external_.lock();
    ScrollViewItem* slot = slotOf(source);
    // A pattern from the list has no slot, so nothing is removed and its row stays.
    if (!slot)
        return;
    if (source.isFill()) {
        deleteFill(source, *slot);
        return;
    }
    const bool fromOwn = home == sequenceScrollView_;
    const bool fromExt = external && home == external;
    if (!fromOwn && !fromExt)
        return;
    const int old = slot->getPosition();
    auto* holder = dynamic_cast<DeletableItemHolder*>(home.get());
    // If the home strip refuses, the other strip and the model keep the slot as well.
    if (!holder || !holder->onDeleteItem(source))
        return;
    if (const auto other = fromOwn ? external : sequenceScrollView_)
        other->onDeleteItem(source);
    dm_->sequenceRemoveIndex(old);
}
