/*
 * Shows one sequence slot and its two fill markers, and reports drags of either to the delegate.
 * The strip first calls setupFromSequenceItem, which gives the slot and markers their files, and
 * then adjustFills, which reads those files to place the markers and the inner frame. Markers are
 * ScrollViewItems themselves but build no inner space or markers of their own, so the shared
 * methods test these pointers before use. A press turns the strip's scrolling off, and both ways
 * of ending the drag turn it on again.
 */
#include "Application/Sources/DrumsMachine/Gui/ScrollViewItem.h"

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Containers/ScrollView.h"

using namespace Platform::UI;

namespace {

constexpr float kCymbalSize = 6;

void strokeBorder(Canvas& canvas, const Rect& rect, float width)
{
    if (width <= 0 || rect.isEmpty())
        return;
    Path path;
    // A stroke is centred on its path, so the path is moved in by half the width: a border of 2
    // runs 1 inside the edge and stays within the rectangle.
    path.addRect(rect.insetBy(width / 2, width / 2));
    canvas.strokePath(path, Color::white(0), width);
}

} // namespace

std::shared_ptr<ScrollViewItem> ScrollViewItem::make(const Rect& frame)
{
    auto item = std::make_shared<ScrollViewItem>();
    item->setFrame(frame);
    item->awakeFromLayout();
    return item;
}

void ScrollViewItem::setUpViews()
{
    // The inner space doubles as the sign that the views exist, so a second call adds nothing.
    if (innerSpace_)
        return;
    innerSpace_ = View::make();
    innerSpace_->setUserInteractionEnabled(false);
    addSubview(innerSpace_);
    DraggableItem::setUpViews();
    cymbal_ = View::make(Rect(std::max(0.0f, bounds().width() - kCymbalSize - 3), 3, kCymbalSize, kCymbalSize));
    cymbal_->setBackgroundColor(Color::rgba(0.86f, 0.74f, 0.35f));
    cymbal_->setAutoresizingMask(kFlexibleLeftMargin);
    cymbal_->setUserInteractionEnabled(false);
    cymbal_->setHidden(true);
    addSubview(cymbal_);
    fillIn_ = FillItem::make();
    fillOut_ = FillItem::make();
    addSubview(fillIn_);
    addSubview(fillOut_);
}

void ScrollViewItem::awakeFromLayout()
{
    DraggableItem::awakeFromLayout();
    setSelected(false);
    hideFills();
}

std::shared_ptr<ScrollView> ScrollViewItem::strip() const
{
    auto holder = superview();
    // A marker's superview is its slot, so the strip is one level further up.
    if (isFill() && holder)
        holder = holder->superview();
    return std::dynamic_pointer_cast<ScrollView>(holder);
}

void ScrollViewItem::setUpFill(FillItem& marker, const DrumMachineSnap& fill)
{
    marker.setRef(fill ? fill->file() : nullptr);
    // An empty marker lets touches through to the slot beneath it.
    marker.setUserInteractionEnabled(fill != nullptr);
    marker.refreshLabels();
}

void ScrollViewItem::setupFromSequenceItem(const DrumMachineSequenceItem& slot)
{
    ref_ = slot.snap ? slot.snap->file() : nullptr;
    refreshLabels();
    if (!fillIn_ || !fillOut_)
        return;
    setUpFill(*fillIn_, slot.fillIn);
    setUpFill(*fillOut_, slot.fillOut);
    // The cymbal sits on whatever plays first.
    showCymbal(slot.hasCymbal && !slot.fillIn);
    fillIn_->showCymbal(slot.hasCymbal && slot.fillIn);
    fillOut_->showCymbal(false);
}

void ScrollViewItem::refreshLabels()
{
    if (!titleLabel_)
        return;
    titleLabel_->setText(patternTitleForFile(ref_));
    subLabel_->setText(subCategoryTitleForFile(ref_));
    categoryLabel_->setText(categoryTitleForFile(ref_));
}

// Places markers and inner frame so that neighbouring borders share the same 2 points. In a slot
// 200 wide with fills of 40 and 30, the fill-in covers 2 to 42, the fill-out 168 to 198 and the
// inner frame 40 to 170. Without a fill-out the inner frame would run from 40 to 198.
void ScrollViewItem::adjustFills(const WidthOfFile& widthOf)
{
    if (!fillIn_ || !fillOut_)
        return;
    const bool hasIn = fillIn_->ref() != nullptr, hasOut = fillOut_->ref() != nullptr;
    if (!hasIn && !hasOut) {
        hideFills();
        return;
    }
    const float wv = bounds().width(), hv = bounds().height();
    const float wi = hasIn ? widthOf(fillIn_->ref()) : 0;
    const float wo = hasOut ? widthOf(fillOut_->ref()) : 0;
    fillIn_->setFrame(hasIn ? Rect(2, 2, wi, hv - 4) : Rect());
    fillIn_->setBorderWidth(hasIn ? kMarkerBorderWidth : 0);
    fillOut_->setFrame(hasOut ? Rect(wv - wo - 2, 2, wo, hv - 4) : Rect());
    fillOut_->setBorderWidth(hasOut ? kMarkerBorderWidth : 0);
    const float x = hasIn ? wi : 2;
    // A missing fill is replaced by the plain margin of 2 on its side.
    innerSpace_->setFrame(hasOut ? Rect(x, 2, wv - x - wo, hv - 4) : Rect(x, 2, wv - x - 2, hv - 4));
    innerBorderWidth_ = kMarkerBorderWidth;
    setNeedsDisplay();
}

void ScrollViewItem::hideFills()
{
    if (!innerSpace_)
        return;
    innerSpace_->setFrame(Rect(2, 2, bounds().width() - 4, bounds().height() - 4));
    innerBorderWidth_ = 0;
    if (fillIn_ && fillOut_) {
        fillIn_->setFrame({});
        fillIn_->setBorderWidth(0);
        fillOut_->setFrame({});
        fillOut_->setBorderWidth(0);
    }
    setNeedsDisplay();
}

void ScrollViewItem::highlightLabels(bool on)
{
    const Color text = on ? Color::white(0) : Color::white(1);
    for (const auto& label : {titleLabel_, subLabel_, categoryLabel_})
        if (label)
            label->setTextColor(text);
}

void ScrollViewItem::setSelected(bool selected)
{
    itemIsSelected_ = selected;
    setBackgroundColor(selected ? selectedColor() : unselectedColor());
    highlightLabels(selected);
    // The markers change their label colour along with the slot, as they lie on its background.
    if (fillIn_)
        fillIn_->setSelected(selected);
    if (fillOut_)
        fillOut_->setSelected(selected);
}

void ScrollViewItem::applyDelegate(const std::shared_ptr<DragAndDropEventDelegate>& controller)
{
    for (DraggableItem* item : {static_cast<DraggableItem*>(this), static_cast<DraggableItem*>(fillIn_.get()),
                                static_cast<DraggableItem*>(fillOut_.get())})
        if (item) {
            // Any item left from an earlier drag is cleared before the new delegate is set. The
            // loop skips markers that were never made.
            item->clearItem();
            item->setDelegate(controller);
        }
}

void ScrollViewItem::showCymbal(bool on)
{
    if (cymbal_)
        cymbal_->setHidden(!on);
}

bool ScrollViewItem::isItemFillIn(const DraggableItem& item) const { return fillIn_ && &item == fillIn_.get(); }
bool ScrollViewItem::isItemFillOut(const DraggableItem& item) const { return fillOut_ && &item == fillOut_.get(); }
bool ScrollViewItem::onDeleteItem(DraggableItem& item) { return isItemFillIn(item) || isItemFillOut(item); }

void ScrollViewItem::restoreParentFunctionality()
{
    cancelPendingShow();
    if (auto s = strip())
        s->setScrollEnabled(true);
}

void ScrollViewItem::dragBegin(GestureRecognizer* gesture)
{
    cancelPendingShow();
    // Scrolling goes off before the drag starts, so the strip does not move along with the finger.
    if (auto s = strip())
        s->setScrollEnabled(false);
    // The owner hears of the selection before the base class begins the drag.
    if (auto owner = delegate())
        owner->onItemHasBeenSelected(*this);
    DraggableItem::dragBegin(gesture);
}

void ScrollViewItem::dragEnd()
{
    // Keeps this view alive to the end of the method, since the owner's answer to the drop may
    // remove it from the strip.
    auto self = shared_from_this();
    if (clone_)
        if (auto owner = delegate())
            owner->onItemHasDone(*clone_);
    restoreParentFunctionality();
    finishDrop(true);
}

void ScrollViewItem::dragCancel()
{
    restoreParentFunctionality();
    DraggableItem::dragCancel();
}

void ScrollViewItem::drawOverSubviews(Canvas& canvas)
{
    strokeBorder(canvas, bounds(), borderWidth_);
    if (innerSpace_)
        strokeBorder(canvas, innerSpace_->frame(), innerBorderWidth_);
}

std::shared_ptr<FillItem> FillItem::make()
{
    auto marker = std::make_shared<FillItem>();
    // The qualified call passes over ScrollViewItem::awakeFromLayout, whose selecting and hiding
    // of fills is meant for a slot.
    marker->DraggableItem::awakeFromLayout();
    marker->setUserInteractionEnabled(false);
    return marker;
}

void FillItem::setUpViews()
{
    // Goes straight to DraggableItem: the slot's own setUpViews would make markers inside each
    // marker without end.
    DraggableItem::setUpViews();
    cymbal_ = View::make(Rect(3, 3, kCymbalSize, kCymbalSize));
    cymbal_->setBackgroundColor(Color::rgba(0.86f, 0.74f, 0.35f));
    cymbal_->setUserInteractionEnabled(false);
    cymbal_->setHidden(true);
    addSubview(cymbal_);
}

void FillItem::setSelected(bool selected)
{
    // The background is left alone, so the slot's colour is not painted over here.
    itemIsSelected_ = selected;
    highlightLabels(selected);
}

void FillItem::setBorderWidth(float width)
{
    borderWidth_ = width;
    setNeedsDisplay();
}
