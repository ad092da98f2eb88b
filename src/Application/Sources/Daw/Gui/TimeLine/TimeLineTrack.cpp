/*
 * Keeps one audio track's clip views in step with the clip nodes under the track's item. Once make
 * has built the lane, createClips reads the clips already there, and later the item's child
 * callbacks add and drop single views. Horizontal places come from updateClipsPositions, which
 * maps each clip's play span to x through the timeline manager, so it has to run again after a
 * change of zoom or lane size. The container must be set before createClips, since each clip is
 * handed that pointer as it is made.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"

#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "DAW/ProjectIds.h"

#include <algorithm>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;

namespace {

bool isAudioClip(const juce::ValueTree& tree) { return tree.hasType(Ids::AUDIOCLIP); }

} // namespace

TimeLineTrack::TimeLineTrack(const Vorn::DAW::Project::Item& track, TimeLineManager& timeLine, const Rect& frame)
    : timeLine_(timeLine), wrapper_(std::make_unique<ItemWrapper>(track, this))
{
    setFrame(frame);
}

void TimeLineTrack::build(const Rect& frame)
{
    lineView_ = View::make({0, frame.size.height - 1, frame.size.width, 1});
    lineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    lineView_->setBackgroundColor(separatorColor());
    addSubview(lineView_);
}

std::shared_ptr<TimeLineTrack> TimeLineTrack::make(const Vorn::DAW::Project::Item& track, TimeLineManager& timeLine,
                                                   const Rect& frame)
{
    auto lane = std::make_shared<TimeLineTrack>(track, timeLine, frame);
    lane->build(frame);
    return lane;
}

TimeLineTrack::~TimeLineTrack()
{
    // The clip views are shared and may outlive the lane, so their wrappers are detached here
    // along with the lane's own.
    wrapper_->setDelegate(nullptr);
    for (const auto& clip : clips_)
        clip->itemWrapper().setDelegate(nullptr);
}

void TimeLineTrack::createClips()
{
    auto& track = wrapper_->getItem();
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (const auto child = track.getChild(i); isAudioClip(child.getNode()))
            createClipForItem(child);
}

void TimeLineTrack::createClipForItem(const Vorn::DAW::Project::Item& item)
{
    auto clip = AudioClip::make(item, timeLine_);
    clip->startSample = static_cast<float>(clip->clipSpan().playStart);
    clip->setDelegate(container_);
    addSubview(clip);
    clips_.push_back(clip);
    clip->updateSelectionState();
    // An item can arrive already marked as selected, for instance when an edit lays it anew; the
    // container then has to learn of the new view.
    if (static_cast<bool>(item.getNode().getProperty(Ids::isSelected, false)) && container_ != nullptr)
        container_->clipSelectionChanged(true, *clip);
    updateClipsPositions();
}

void TimeLineTrack::destroyClipForItem(const juce::ValueTree& tree)
{
    // The loop runs over a copy because erase would invalidate iterators into clips_; the copy
    // also keeps the removed view alive until the method returns.
    const auto copy = clips_;
    for (const auto& clip : copy) {
        if (clip->clipItem().getNode() != tree)
            continue;
        clip->itemWrapper().setDelegate(nullptr);
        clip->removeFromSuperview();
        clips_.erase(std::find(clips_.begin(), clips_.end(), clip));
    }
}

void TimeLineTrack::updateClipsPositions()
{
    trackWidth_ = bounds().width();
    // One point is left for the separator: a lane 60 high gives clips of 59, and a lane of no
    // height gives 0, not -1.
    const float height = std::max(0.0f, bounds().height() - 1);
    for (const auto& clip : clips_) {
        const auto span = clip->clipSpan();
        const float x0 = timeLine_.getXBySample(static_cast<float>(span.playStart));
        const float x1 = timeLine_.getXBySample(static_cast<float>(span.playEnd));
        clip->setFrame({x0, 0, x1 - x0, height});
    }
}

void TimeLineTrack::scrolled(int direction)
{
    for (const auto& clip : clips_)
        clip->scrolled(direction);
}

void TimeLineTrack::pinchGestureStarted()
{
    for (const auto& clip : clips_)
        clip->pinchGestureStarted();
}

void TimeLineTrack::pinchGestureFinished()
{
    updateClipsPositions();
    for (const auto& clip : clips_)
        clip->pinchGestureFinished();
}

void TimeLineTrack::itemChildAdded(juce::ValueTree& child)
{
    auto* project = wrapper_->getItem().getProject();
    // Only a direct child of this track gets a view.
    if (isAudioClip(child) && child.getParent() == wrapper_->getItem().getNode())
        createClipForItem(Vorn::DAW::Project::Item(project, child));
}

void TimeLineTrack::itemChildRemoved(juce::ValueTree& child)
{
    // No parent check here, as a removed node has left its parent; destroyClipForItem matches by
    // node and does nothing for one it does not hold.
    if (isAudioClip(child))
        destroyClipForItem(child);
}
