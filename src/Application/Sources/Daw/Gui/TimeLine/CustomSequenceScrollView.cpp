/*
 * Fits the drum sequence strip into a timeline lane: pattern widths come from the timeline's
 * scale, and the lane, not the strip, places the items. New slots are stored, handed to the base
 * strip and then laid out through the lane. Selection, removal and touches reach the studio by way
 * of the lane, and those steps are skipped while no lane is set.
 */
#include "Application/Sources/Daw/Gui/TimeLine/CustomSequenceScrollView.h"

#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"

#include <algorithm>

using namespace Platform::UI;

std::shared_ptr<CustomSequenceScrollView> CustomSequenceScrollView::make(const Rect& frame, TimeLineManager& timeLine)
{
    auto strip = std::make_shared<CustomSequenceScrollView>(timeLine);
    strip->setFrame(frame);
    strip->initValues();
    return strip;
}

void CustomSequenceScrollView::initValues()
{
    // The base setup runs first, so the settings below have the last word over its defaults.
    SequenceScrollView::initValues();
    setScrollEnabled(false);
    setBackgroundColor(Color::clear());
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setAcceptsNewItems(true);
    setCanResortItems(true);
    setMustKeepItems(false);
    setDeletesOnSwipe(true);
    // displayWidthForFile subtracts this same x offset, so changing it also changes the pattern
    // widths.
    setOffset({kItemGap, 0});
    // The timeline has its own ruler, cursor and loop.
    for (const auto& view : {loop(), cursor(), std::static_pointer_cast<View>(timelineView())})
        if (view)
            view->setHidden(true);
}

float CustomSequenceScrollView::displayWidthForFile(const DrumMachineFile::Ptr& file) const
{
    // The gap is taken out of the pattern's own width, so pattern and gap together span its beats:
    // an x of 200 with an offset of 2 gives 198. No file counts as 0 beats, and the floor keeps
    // the width from going negative.
    const int beats = file ? file->beatsDuration() : 0;
    return std::max(0.0f, timeLine_.getXByBeat(static_cast<float>(beats)) - offset().x);
}

void CustomSequenceScrollView::syncToEngineItems(const std::vector<DrumMachineSequenceItem>& slots)
{
    // Kept before the layout at the end, which needs the new slots.
    slots_ = slots;
    SequenceScrollView::syncToEngineItems(slots);
    updateGui();
}

void CustomSequenceScrollView::emptyView()
{
    SequenceScrollView::emptyView();
    slots_.clear();
}

void CustomSequenceScrollView::removeItem(ScrollViewItem& item)
{
    // The removal goes first, so the navigator's snapshot is asked for after it.
    SequenceScrollView::removeItem(item);
    if (lane_ != nullptr && lane_->studio() != nullptr) {
        lane_->studio()->navigatorCreateSnapshot();
        lane_->studio()->navigatorUpdateTracks();
    }
}

void CustomSequenceScrollView::adjustContentSize()
{
    setContentSize(bounds().size);
    refreshItemsPositions();
    // Raised after the items are placed, so the hilite lies above them.
    if (hilite())
        bringSubviewToFront(hilite());
}

void CustomSequenceScrollView::updateGui()
{
    if (lane_ != nullptr)
        lane_->updateClipsPositions();
}

void CustomSequenceScrollView::onSelectItem(DraggableItem& item)
{
    auto* tracks = lane_ != nullptr ? lane_->container() : nullptr;
    auto* slot = dynamic_cast<ScrollViewItem*>(&item);
    if (tracks != nullptr && slot != nullptr) {
        // The point handed on is the lane's left edge at mid-height in the tracks view's
        // coordinates, so it falls on this lane's row wherever the pattern was touched.
        const auto frame = lane_->convertRectTo(lane_->bounds(), tracks->view().get());
        tracks->updateSelectedTrackLayer({frame.origin.x, frame.origin.y + frame.size.height / 2});
        // Read before deselectAllClips, so the popover depends on the state before this selection:
        // it opens only for a pattern that was already selected.
        const bool wasSelected = slot->isSelected();
        tracks->deselectAllClips();
        if (auto* studio = lane_->studio())
            studio->trackSelectionChanged();
        if (wasSelected) {
            const auto centre = item.convertPointTo({item.bounds().midX(), item.bounds().midY()}, tracks->view().get());
            tracks->displayActionsPopover(centre);
        }
    }
    timeLine_.setDisableAutoScroll(true);
    // Comes after deselectAllClips, so a selection made here is not cleared by it.
    SequenceScrollView::onSelectItem(item);
}

void CustomSequenceScrollView::onTouchStarted()
{
    // The timeline scrolls again under a touch of the lane, and playback no longer moves it;
    // the strip's own corners stay off, so a drag near its ends scrolls nothing.
    if (lane_ != nullptr && lane_->studio() != nullptr)
        lane_->studio()->setTracksScrollEnabled(true);
    timeLine_.setDisableAutoScroll(true);
    disableAutoScroll();
}

void CustomSequenceScrollView::onTouchMoved()
{
    // A dragged pattern moves, not the timeline.
    if (lane_ != nullptr && lane_->studio() != nullptr)
        lane_->studio()->setTracksScrollEnabled(false);
}

void CustomSequenceScrollView::deselectAllItems()
{
    for (const auto& item : items())
        item->setSelected(false);
}
