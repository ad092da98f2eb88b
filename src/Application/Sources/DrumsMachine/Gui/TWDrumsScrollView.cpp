/*
 * Keeps an ordered list of item views in step with the strip's subviews and turns drag and drop
 * callbacks into edits of that list. A callback checks its flag, then edits through addItem,
 * removeItem or moveObjectFromIndex. Views are found by the index they store, so
 * refreshItemsPositions has to follow an edit before the next lookup.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScrollView.h"

#include <algorithm>

using namespace Platform::UI;

std::shared_ptr<TWDrumsScrollView> TWDrumsScrollView::make(const Rect& frame)
{
    auto strip = std::make_shared<TWDrumsScrollView>();
    strip->setFrame(frame);
    strip->initValues();
    return strip;
}

void TWDrumsScrollView::awakeFromLayout()
{
    ScrollView::awakeFromLayout();
    initValues();
}

void TWDrumsScrollView::initValues()
{
    // Both make() and a layout load come here; without the flag a second run would add a second
    // highlight view.
    if (initialised_)
        return;
    initialised_ = true;
    hilite_ = View::make();
    hilite_->setBackgroundColor(hiliteColor());
    hilite_->setAlpha(kHiliteAlpha);
    hilite_->setUserInteractionEnabled(false);
    addSubview(hilite_);
}

void TWDrumsScrollView::hideHilite()
{
    if (hilite_)
        hilite_->setFrame({});
}

void TWDrumsScrollView::addItem(const Item& item, int position)
{
    if (!item)
        return;
    const int count = static_cast<int>(items_.size());
    // With three items, positions -1 and 9 both give 3, while 1 inserts before the second item.
    const int t = position < 0 ? count : std::min(position, count);
    addSubview(item);
    const float x =
        items_.empty() ? offset_.x : items_[static_cast<std::size_t>(std::max(0, t - 1))]->frame().maxX() + offset_.x;
    item->setFrame(Rect(x, offset_.y, item->frame().width(), bounds().height() - offset_.y));
    items_.insert(items_.begin() + t, item);
    refreshItemsPositions();
    item->clearClone();
}

void TWDrumsScrollView::removeItem(ScrollViewItem& item)
{
    const int at = item.getPosition();
    if (at < 0 || at >= static_cast<int>(items_.size()))
        return;
    // This copy keeps the view alive until the end, since the list may hold its last owner.
    const Item found = items_[static_cast<std::size_t>(at)];
    found->clearItem();
    found->removeFromSuperview();
    items_.erase(items_.begin() + at);
    refreshItemsPositions();
}

void TWDrumsScrollView::erase()
{
    // removeItem can be overridden and goes by the stored index, so a pass may remove nothing; the
    // size check guarantees that the loop ends.
    while (!items_.empty()) {
        const std::size_t before = items_.size();
        removeItem(*items_.back());
        if (items_.size() == before) // a view that lost its place: drop it all the same
            items_.pop_back();
    }
}

void TWDrumsScrollView::emptyView()
{
    setContentSize({});
    erase();
    items_.clear();
    adjustContentSize();
}

void TWDrumsScrollView::refreshItemsPositions()
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->setPosition(static_cast<int>(i));
}

bool TWDrumsScrollView::moveObjectFromIndex(int from, int to)
{
    const int count = static_cast<int>(items_.size());
    if (from < 0 || from >= count)
        return false;
    // The target counts in the list without the moving item: [A, B, C] with from 0 and to 2
    // becomes [B, C, A].
    to = std::max(0, std::min(to, count));
    if (from == to)
        return false;
    const Item moving = items_[static_cast<std::size_t>(from)];
    items_.erase(items_.begin() + from);
    if (to >= static_cast<int>(items_.size()))
        items_.push_back(moving);
    else
        items_.insert(items_.begin() + to, moving);
    return true;
}

bool TWDrumsScrollView::onMoveItem(DraggableItem& item, int position)
{
    hideHilite();
    auto* slot = dynamic_cast<ScrollViewItem*>(&item);
    if (!slot || !canResortItems_ || items_.size() <= 1)
        return false;
    if (!moveObjectFromIndex(slot->getPosition(), position))
        return false;
    // moveObjectFromIndex reorders the list only, leaving the stored indexes stale until this
    // call.
    refreshItemsPositions();
    return true;
}

bool TWDrumsScrollView::onDropItem(const std::shared_ptr<DraggableItem>& item, int position)
{
    hideHilite();
    auto slot = std::dynamic_pointer_cast<ScrollViewItem>(item);
    if (!slot)
        return false;
    // A view already on this strip is a re-sort, one from elsewhere a new item.
    const bool ours = slot->superview().get() == this;
    if (ours ? !canResortItems_ : !acceptsNewItems_)
        return false;
    // Removed first so the view is never listed twice; the position then counts in the shortened
    // list.
    if (ours)
        removeItem(*slot);
    addItem(slot, position);
    return true;
}

bool TWDrumsScrollView::onDeleteItem(DraggableItem& item)
{
    auto* slot = dynamic_cast<ScrollViewItem*>(&item);
    if (!deletesOnSwipe_ || !slot)
        return false;
    removeItem(*slot);
    return true;
}
