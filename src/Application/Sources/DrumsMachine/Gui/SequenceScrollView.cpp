/*
 * Lays out the slot views of a sequence and answers where a dragged copy would land.
 * syncToEngineItems turns the engine's slots into resting zones and frames; while a copy is
 * dragged, onOverlappingIndexForItem finds the target and showHiliteForFile shows it, opening a
 * gap for an insertion. restZones_ holds the layout without a gap and zones_ the one now in force,
 * so hit tests use zones_ and each new gap is computed from restZones_. The timeline, cursor, loop
 * bar and scrolling corners use the same offset, beat width or bounds.
 */
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"

#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Views/Animator.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

constexpr int kNotFound = kNoSelectedItem;

} // namespace

std::shared_ptr<SequenceScrollView> SequenceScrollView::make(const Rect& frame)
{
    auto strip = std::make_shared<SequenceScrollView>();
    strip->setFrame(frame);
    strip->initValues();
    return strip;
}

SequenceScrollView::~SequenceScrollView()
{
    // The pending blink and the timeline and corners all hold a plain pointer to this view, so
    // each is cut off before it goes.
    Platform::RunLoop::main().cancelPerforms(this);
    if (timelineView_)
        timelineView_->setDelegate(nullptr);
    if (leftCorner_)
        leftCorner_->setDelegate(nullptr);
    if (rightCorner_)
        rightCorner_->setDelegate(nullptr);
}

void SequenceScrollView::initValues()
{
    TWDrumsScrollView::initValues();
    // The base class's values are set on each call, but the views below are built once.
    if (initialised_)
        return;
    initialised_ = true;
    offset_ = DraggableItem::itemOffset();
    beatWidth_ = DraggableItem::beatWidth();
    const float w = bounds().width(), h = bounds().height();

    loop_ = View::make();
    loop_->setBackgroundColor(loopColor());
    loop_->setUserInteractionEnabled(false);
    addSubview(loop_);

    // The cursor stands at beat 0, inset by 1.5 on both sides: with a beat of 20 it is 17 wide.
    // showCursorAtBeat moves it from here by a transform.
    cursor_ = View::make(Rect(offset_.x + 1.5f, 9, beatWidth_ - 3, 1));
    cursor_->setBackgroundColor(Color::white(1));
    cursor_->setUserInteractionEnabled(false);
    addSubview(cursor_);

    timelineView_ = std::make_shared<TWDrumsTimelineView>();
    timelineView_->setFrame(Rect(0, 0, w, offset_.y));
    timelineView_->setAlpha(0.8f);
    timelineView_->setUserInteractionEnabled(false);
    timelineView_->setDelegate(this);
    addSubview(timelineView_);

    leftCorner_ = std::make_unique<ActiveCorner>(this, Rect(0, 0, kCornerWidth, h));
    rightCorner_ = std::make_unique<ActiveCorner>(this, Rect(w - kCornerWidth, 0, kCornerWidth, h));
    redrawTimeline();
}

float SequenceScrollView::displayWidthForFile(const DrumMachineFile::Ptr& file) const
{
    const int beats = file ? file->beatsDuration() : 0;
    // One gap is taken off so that a slot and the gap after it together span whole beats. With a
    // beat width of 10 and an offset of 2, a file of 8 beats is 78 wide and the next slot starts
    // 80 further on. A null or empty file gives 0 rather than a negative width.
    return std::max(0.0f, beatWidth_ * static_cast<float>(beats) - offset_.x);
}

float SequenceScrollView::displayWidthForFileWithDefaults(const DrumMachineFile::Ptr& file)
{
    const int beats = file ? file->beatsDuration() : 0;
    return std::max(0.0f, DraggableItem::beatWidth() * static_cast<float>(beats) - DraggableItem::itemOffset().x);
}

int SequenceScrollView::slotBeats(int index) const
{
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return 0;
    const auto& file = items_[static_cast<std::size_t>(index)]->ref();
    return file ? file->beatsDuration() : 0;
}

void SequenceScrollView::syncToEngineItems(const std::vector<DrumMachineSequenceItem>& slots)
{
    // Forgetting the lit position makes the next insertion hilite draw again, even at the same
    // index.
    currentHilited_ = -1;
    zones_.clear();
    restZones_.clear();
    if (slots.empty()) {
        emptyView();
        return;
    }
    currentBeat_ = -1;
    std::vector<float> widths;
    widths.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        widths.push_back(displayWidthForFile(slots[i].snap ? slots[i].snap->file() : nullptr));
        // Each slot contributes a width, but just those that already have a view are filled. The
        // transform is reset because a gap may have left the view shifted, and the frame set later
        // is meant for an unshifted one.
        if (i < items_.size()) {
            items_[i]->setTransform(AffineTransform::identity());
            items_[i]->setupFromSequenceItem(slots[i]);
        }
    }
    restZones_ = SequenceZones::layout(widths, offset_, bounds().size);
    // No gap is open after a sync, so both layouts start out equal.
    zones_ = restZones_;
    adjustContentSize();
    refreshLoopRect();
    showHiliteForFile(nullptr, std::nullopt);
}

void SequenceScrollView::adjustContentSize()
{
    refreshItemsPositions();
    const float height = contentSize().height;
    const float oldWidth = contentSize().width;
    // Raised in this order, the cursor ends up above the hilite.
    if (hilite_)
        bringSubviewToFront(hilite_);
    if (cursor_)
        bringSubviewToFront(cursor_);
    Animator::animate(kAnimationSeconds, [&] {
        // Adds up the slots and the gaps around them: an offset of 2 and widths of 78 and 38 give
        // 2 + 80 + 40 = 122, before extraSize_ is added.
        float sum = offset_.x;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const auto& view = items_[i];
            if (i < restZones_.slots.size()) {
                view->setFrame(restZones_.slots[i]);
                view->adjustFills([this](const DrumMachineFile::Ptr& file) { return displayWidthForFile(file); });
            }
            sum += view->frame().width() + offset_.x;
        }
        setContentSize(Size{sum + extraSize_, height});
        // Comes after the new size, on which the limit depends: a strip that got shorter may be
        // scrolled past its end.
        normalizeOffset();
    });
    if (contentSize().width != oldWidth)
        redrawTimeline();
}

void SequenceScrollView::emptyView()
{
    currentHilited_ = -1;
    currentBeat_ = -1;
    zones_.clear();
    restZones_.clear();
    TWDrumsScrollView::emptyView();
}

// Finds the drop target under the middle of the copy. Insertion zones are tried first, then
// fill-ins, fill-outs and whole slots, so the narrower targets win where they overlap a slot. A
// mode of kDragModeNone means that a drop there would change nothing.
DragIndex SequenceScrollView::onOverlappingIndexForItem(DraggableSurface& copy)
{
    if (items_.empty())
        return DragIndex::indexWithPosition(0, kDragModeInsert);
    const auto copyHolder = copy.superview();
    const Rect copyFrame = copy.frame();
    const Point c = convertPointFrom({copyFrame.midX(), copyFrame.midY()}, copyHolder.get());
    // The point is in content coordinates, while the corners stay at the edges of the visible
    // part, so the scroll offset is taken off for them.
    const Point visible{std::max(0.0f, c.x - contentOffset().x), c.y};
    leftCorner_->checkForPoint(visible);
    rightCorner_->checkForPoint(visible);

    const auto& source = copy.sourceItem();
    Rect sourceFrame;
    int srcIndex = kNotFound;
    int srcBeats = 0;
    if (source) {
        const auto holder = source->superview();
        sourceFrame = holder ? convertRectFrom(source->frame(), holder.get()) : source->frame();
        // Slots are compared by identity. A list row or a fill marker is not among them and leaves
        // srcIndex at kNotFound.
        const auto found =
            std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.get() == source.get(); });
        if (found != items_.end())
            srcIndex = static_cast<int>(found - items_.begin());
        srcBeats = source->ref() ? source->ref()->beatsDuration() : 0;
    }
    const bool isSource = srcIndex != kNotFound;
    auto answer = [&](int j, int mode) {
        return DragIndex::indexWithPosition(j, isSource && j == srcIndex ? kDragModeNone : mode);
    };

    for (std::size_t j = 0; j < zones_.inserts.size(); ++j) {
        if (!zones_.inserts[j].contains(c))
            continue;
        const int at = static_cast<int>(j);
        // Dragging slot 2 to the gap before it (2) or after it (3) would leave it where it is.
        const bool besideItself = isSource && (at == srcIndex || at == srcIndex + 1);
        return DragIndex::indexWithPosition(at, besideItself ? kDragModeNone : kDragModeInsert);
    }
    const auto fillHit = [&](const std::vector<Rect>& zones, int mode) -> std::optional<DragIndex> {
        for (std::size_t j = 0; j < zones.size(); ++j) {
            if (!zones[j].contains(c))
                continue;
            const int at = static_cast<int>(j);
            // A fill held over the zone it came from has not moved.
            if (source && source->isFill() && zones[j].intersects(sourceFrame))
                return DragIndex::indexWithPosition(at, kDragModeNone);
            // A fill has to be shorter than its slot: 4 beats fit a slot of 8 but not one of 4.
            // When it does not fit, the search goes on, and the slot itself can still be hit for a
            // replacement.
            if (slotBeats(at) > srcBeats)
                return answer(at, mode);
        }
        return std::nullopt;
    };
    if (auto hit = fillHit(zones_.fillIns, kDragModeFillIn))
        return *hit;
    if (auto hit = fillHit(zones_.fillOuts, kDragModeFillOut))
        return *hit;
    for (std::size_t j = 0; j < zones_.slots.size(); ++j)
        if (zones_.slots[j].contains(c))
            return answer(static_cast<int>(j), kDragModeReplace);
    return DragIndex::indexWithPosition(0, kDragModeNone);
}

// Shows where a drop would go: a growing bar in an opened gap for an insertion, a bar over the
// slot or half of it for a replacement or a fill, and nothing for other modes. Called without an
// index, it closes the gap and hides the bar.
void SequenceScrollView::showHiliteForFile(const DrumMachineFile::Ptr& file, std::optional<DragIndex> index)
{
    const float b = displayWidthForFile(file);
    const int s = index ? index->dragPosition() : 0;
    const int m = index ? index->dragMode() : kDragModeNone;
    const float ox = offset_.x, oy = offset_.y, h = bounds().height() - oy;
    const int count = static_cast<int>(items_.size());

    if (m == kDragModeInsert) {
        // The drag asks again as the finger moves; the same position must not restart the
        // animation.
        if (s == currentHilited_)
            return;
        currentHilited_ = s;
        const float gap = b + ox;
        // Uses currentHilited_, so that has to be set before this call.
        startExpandingSelectionBy(gap);
        float xb = 1.5f * ox, width = b;
        if (count > 0 && !restZones_.empty()) {
            if (s >= static_cast<int>(restZones_.slots.size())) {
                xb = restZones_.slots.back().maxX() + ox;
            } else if (s >= 0) {
                // From the end of the slot before to where slot s comes to stand.
                xb = restZones_.slots[static_cast<std::size_t>(s)].minX() - ox;
                // With an offset of 2, a new file 38 wide and slot s at 82, the gap is 40. The bar
                // runs from 80, where the slot before ends, for 42 up to 122, where slot s then
                // starts.
                width = gap + ox;
            }
        }
        // Set outside the animation, so the bar grows from zero width at its new place instead of
        // sliding over from the old one.
        hilite_->setFrame(Rect(xb, oy, 0, h));
        Animator::animate(kAnimationSeconds, [&] {
            expandSelectionBy(gap);
            hilite_->setFrame(Rect(xb, oy, width, h));
            refreshLoopRect();
        });
        return;
    }
    if (m == kDragModeReplace || m == kDragModeFillIn || m == kDragModeFillOut) {
        if (s < 0 || s >= count)
            return;
        shrinkSelection();
        currentHilited_ = -1;
        // Where the slot comes to rest once the gap has closed.
        const Rect r = items_[static_cast<std::size_t>(s)]->frame();
        Rect bar = r;
        // A fill-in lights the left half of the slot and a fill-out the right half.
        if (m == kDragModeFillIn)
            bar = Rect(r.minX(), r.minY(), r.width() / 2, r.height());
        else if (m == kDragModeFillOut)
            bar = Rect(r.minX() + r.width() / 2, r.minY(), r.width() / 2, r.height());
        hilite_->setFrame(bar);
        refreshLoopRect();
        return;
    }
    shrinkSelection();
    currentHilited_ = -1;
    hilite_->setFrame({});
    refreshLoopRect();
}

void SequenceScrollView::startExpandingSelectionBy(float gap)
{
    if (items_.empty())
        return;
    // Built from the resting layout, so moving from one gap to another does not add the gaps
    // together.
    zones_ = restZones_.withGap(currentHilited_, gap, offset_);
}

void SequenceScrollView::expandSelectionBy(float gap)
{
    // Views from the lit position on move right by the gap. Their frames stay as they were; the
    // shift is a transform that shrinkSelection can take back.
    for (const auto& view : items_)
        view->setTransform(view->getPosition() < currentHilited_ ? AffineTransform::identity()
                                                                 : AffineTransform::translation(gap, 0));
}

void SequenceScrollView::shrinkSelection()
{
    Animator::animate(kAnimationSeconds, [&] {
        for (const auto& view : items_)
            view->setTransform(AffineTransform::identity());
    });
    // Hit tests use the closed layout at once, while the views are still sliding back.
    zones_ = restZones_;
}

void SequenceScrollView::cleanUpItems()
{
    for (const auto& view : items_)
        view->setAlpha(1.0f);
    showHiliteForFile(nullptr, std::nullopt);
}

void SequenceScrollView::onSelectItem(DraggableItem& item)
{
    auto* slot = dynamic_cast<ScrollViewItem*>(&item);
    // An item that is not a slot view, such as a list row, leaves the selection as it is.
    if (!slot)
        return;
    for (const auto& view : items_)
        view->setSelected(view->getPosition() == slot->getPosition());
}

int SequenceScrollView::onGetSelectedItemIndex()
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isSelected())
            return static_cast<int>(i);
    return kNoSelectedItem;
}

void SequenceScrollView::hiliteSequenceItem(int index)
{
    for (const auto& view : items_)
        view->setSelected(view->getPosition() == index);
    followBeat(index);
}

void SequenceScrollView::followBeat(int index)
{
    // Nothing to follow when the slot is the one last followed, the whole content fits the view,
    // the index has no view or zone, or automatic scrolling is off.
    if (index == currentBeat_ || bounds().width() >= contentSize().width || index < 0 || index == kNotFound ||
        index >= static_cast<int>(items_.size()) || index >= static_cast<int>(zones_.slots.size()) || !canAutoScroll_)
        return;
    // Remembered even if no scrolling is needed, so a user who scrolls away is not pulled back
    // while the same slot plays on.
    currentBeat_ = index;
    const Rect r = zones_.slots[static_cast<std::size_t>(index)];
    const float v = bounds().width(), x = contentOffset().x;
    if (r.minX() - x >= 0 && r.maxX() - x <= v)
        return;
    // Centres the slot. In a view 300 wide, a slot 100 wide at 500 gives 500 - 150 + 50 = 400,
    // which shows it at 100 to 200. The second term is zero for a slot no wider than the view.
    const float to = std::max(0.0f, r.minX() - v / 2 + r.width() / 2) + std::max(0.0f, (r.width() - v) / 2);
    setContentOffset({to, contentOffset().y}, true);
}

void SequenceScrollView::showCursorAtBeat(int beat)
{
    cursor_->setTransform(AffineTransform::translation(static_cast<float>(beat) * beatWidth_, 0));
}

// The two values change their unit with the state: beats while the loop is on, but a slot index in
// from, with a negative to, while just the first point is picked.
void SequenceScrollView::setLoopStatus(bool on, float from, float to)
{
    loopOnStatus_ = on;
    loopInIndex_ = from;
    loopOutIndex_ = to;
    refreshLoopRect();
}

void SequenceScrollView::refreshLoopRect()
{
    const float ox = offset_.x, oy = offset_.y;
    if (!loopOnStatus_ && loopInIndex_ >= 0 && loopOutIndex_ < 0) {
        // The first point picked while learning a loop: a slot index.
        const int slot = static_cast<int>(loopInIndex_);
        if (slot >= static_cast<int>(zones_.slots.size()))
            return;
        // Started once per picked point, so later refreshes move the bar without upsetting its
        // rhythm.
        if (!isArmed_)
            startBlinking();
        isArmed_ = true;
        const Rect& zone = zones_.slots[static_cast<std::size_t>(slot)];
        loop_->setFrame(Rect(zone.minX(), 0, zone.width(), oy));
        return;
    }
    stopBlinking();
    isArmed_ = false;
    if (loopOnStatus_)
        loop_->setFrame(Rect(ox + beatWidth_ * loopInIndex_, 0, beatWidth_ * (loopOutIndex_ - loopInIndex_), oy));
    else
        loop_->setFrame({});
}

void SequenceScrollView::startBlinking()
{
    Platform::RunLoop::main().cancelPerforms(this);
    // blink flips the state straight away, so hiding the bar here makes it start out visible.
    loop_->setHidden(true);
    blink();
}

void SequenceScrollView::blink()
{
    loop_->setHidden(!loop_->isHidden());
    // Queues itself again under this view until cancelPerforms ends the chain.
    Platform::RunLoop::main().performAfter(kBlinkSeconds, this, 0, [this] { blink(); });
}

void SequenceScrollView::stopBlinking()
{
    Platform::RunLoop::main().cancelPerforms(this);
    // The blinking may have stopped in its dark half, so the bar is shown again.
    loop_->setHidden(false);
}

void SequenceScrollView::placeCorners()
{
    // Measured afresh on each touch, because the view may have been resized since the corners were
    // made.
    const float w = bounds().width(), h = bounds().height();
    leftCorner_->setTargetRect(Rect(0, 0, kCornerWidth, h));
    rightCorner_->setTargetRect(Rect(w - kCornerWidth, 0, kCornerWidth, h));
}

void SequenceScrollView::onTouchStarted()
{
    disableAutoScroll();
    placeCorners();
    leftCorner_->activateCorner();
    rightCorner_->activateCorner();
}

void SequenceScrollView::onTouchEnded()
{
    leftCorner_->deactivateCorner();
    rightCorner_->deactivateCorner();
    // Cleared so that the playing slot is followed again and the next drag draws its first hilite.
    currentBeat_ = -1;
    currentHilited_ = -1;
}

void SequenceScrollView::onActiveCornerHasHit(ActiveCorner& corner)
{
    const float step = 2 * extraSize_;
    // A corner may scroll past the end by extraSize_. With content of 900, a view of 300 and an
    // extra of 30, the limit is 630; normalizeOffset later brings it back to 600.
    const float most = std::max(0.0f, contentSize().width - bounds().width()) + extraSize_;
    const float x = contentOffset().x + (&corner == leftCorner_.get() ? -step : step);
    setContentOffset({std::clamp(x, 0.0f, most), contentOffset().y}, true);
}

void SequenceScrollView::onActiveCornerHasEnded(ActiveCorner&) { normalizeOffset(); }

void SequenceScrollView::normalizeOffset()
{
    const float most = std::max(0.0f, contentSize().width - bounds().width());
    const float x = std::clamp(contentOffset().x, 0.0f, most);
    // An offset already within range starts no animation.
    if (x != contentOffset().x)
        setContentOffset({x, contentOffset().y}, true);
}

void SequenceScrollView::redrawTimeline()
{
    if (!timelineView_)
        return;
    const Rect old = timelineView_->frame();
    const float w = bounds().width();
    // The timeline runs two view widths past the last slot, so scrolling beyond the end still
    // shows it: with a view of 300 and a last slot ending at 500, it is 1100 wide.
    const float width = restZones_.empty() ? 2 * w : restZones_.slots.back().maxX() + 2 * w;
    timelineView_->setFrame(Rect(0, old.minY(), width, old.height()));
    timelineView_->setNeedsDisplay();
}
