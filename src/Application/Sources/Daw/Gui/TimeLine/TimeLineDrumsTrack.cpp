/*
 * Lays the drum sequence's item views out at the timeline's scale. make constructs the lane and
 * then builds its subviews; updateClipsPositions walks slots and items side by side, takes each
 * width from the pattern's length in beats, and then has the studio refresh its navigator.
 * Rebuilding from the engine's sequence is handed on to the sequence view.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"

#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Platform/UI/Views/Label.h"

#include <algorithm>

using namespace Platform::UI;

TimeLineDrumsTrack::TimeLineDrumsTrack(const Vorn::DAW::Project::Item& drums, TimeLineManager& timeLine,
                                       const Rect& frame)
    : timeLine_(timeLine), wrapper_(std::make_unique<ItemWrapper>(drums, this))
{
    setFrame(frame);
}

std::shared_ptr<TimeLineDrumsTrack> TimeLineDrumsTrack::make(const Vorn::DAW::Project::Item& drums,
                                                             TimeLineManager& timeLine, const Rect& frame)
{
    // Both steps are needed: a lane from the constructor alone has a null sequence_, which
    // updateClipsPositions uses without a check.
    auto lane = std::make_shared<TimeLineDrumsTrack>(drums, timeLine, frame);
    lane->build(frame);
    return lane;
}

void TimeLineDrumsTrack::build(const Rect& frame)
{
    const float w = frame.size.width, h = frame.size.height;
    lineView_ = View::make({0, h - 1, w, 1});
    lineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    lineView_->setBackgroundColor(TimeLineTrack::separatorColor());
    addSubview(lineView_);
    // One point shorter than the lane, so that it ends above the separator line; a lane lower than
    // a point gets height 0 rather than a negative one.
    sequence_ = CustomSequenceScrollView::make({0, 0, w, std::max(0.0f, h - 1)}, timeLine_);
    sequence_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    sequence_->setLane(this);
    addSubview(sequence_);
}

TimeLineDrumsTrack::~TimeLineDrumsTrack()
{
    // Both hold a plain pointer to this lane. The sequence view is shared and can outlive it, so
    // the pointer is cleared here.
    wrapper_->setDelegate(nullptr);
    if (sequence_)
        sequence_->setLane(nullptr);
}

void TimeLineDrumsTrack::hideLabelsForItem(ScrollViewItem& item, bool hidden)
{
    for (const auto& label : {item.titleLabel(), item.subLabel(), item.categoryLabel()})
        if (label)
            label->setHidden(hidden);
}

void TimeLineDrumsTrack::updateClipsPositions()
{
    trackWidth_ = bounds().width();
    sequence_->adjustContentSize();
    const auto& items = sequence_->items();
    const auto& slots = sequence_->slots();
    // The drum screen keeps both lists alike; a sequence the items do not cover yet is left
    // as it is until they do.
    if (slots.size() <= items.size()) {
        // The x of beat 1 is the width of one beat. It is 0 while the timeline has no content
        // width, which counts as small.
        const bool small = timeLine_.getXByBeat(1) < kSmallBeatWidth;
        const float height = sequence_->bounds().height();
        const auto widthOf = [this](const DrumMachineFile::Ptr& file) { return sequence_->displayWidthForFile(file); };
        float x = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& slot = slots[i];
            auto& item = *items[i];
            const auto file = slot.snap ? slot.snap->file() : nullptr;
            // A slot without a pattern file gets width 0 and does not move x on.
            const float w = timeLine_.getXByBeat(static_cast<float>(file ? file->beatsDuration() : 0));
            // Leaves a gap of 2 points on the left and 1 on the right: a 100-point slot at x 0 is
            // drawn from 2 to 99. x still advances by the full w, so the gaps do not add up along
            // the row.
            item.setFrame({x + 2, 1, std::max(0.0f, w - 3), std::max(0.0f, height - 2)});
            item.adjustFills(widthOf);
            hideLabelsForItem(item, small);
            const bool hasFillIn = slot.fillIn != nullptr;
            for (auto* view : {static_cast<ScrollViewItem*>(&item), static_cast<ScrollViewItem*>(item.fillIn().get()),
                               static_cast<ScrollViewItem*>(item.fillOut().get())}) {
                if (view == nullptr)
                    continue;
                if (view != &item)
                    hideLabelsForItem(*view, small);
                // Every mark is hidden first, so one left by an earlier layout goes away before
                // the right view shows its own below.
                if (view->cymbal())
                    view->cymbal()->setHidden(true);
            }
            if (slot.hasCymbal && !small) {
                auto* marked = hasFillIn && item.fillIn() ? static_cast<ScrollViewItem*>(item.fillIn().get()) : &item;
                if (marked->cymbal())
                    marked->cymbal()->setHidden(false);
            }
            x += w;
        }
    }
    // Runs even when the items were left as they were above.
    if (studio_ != nullptr) {
        studio_->navigatorCreateSnapshot();
        studio_->navigatorUpdateTracks();
    }
}

void TimeLineDrumsTrack::rebuildFromDrumsEngine(const std::vector<DrumMachineSequenceItem>& sequence)
{
    sequence_->syncToEngineItems(sequence);
}
