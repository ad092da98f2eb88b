/*
 * Keeps a row of clip blocks in step with a track's tree. A rebuild walks the track's children,
 * while the wrapper's callbacks add or remove single blocks in between; both ways go through
 * createClipForItem or removal from clips_, which mirrors the subviews added as blocks. Positions
 * are worked out from the row's current width and the project's length, so updateClipsPositions
 * has to run again when either changes.
 */
#include "Application/Sources/Daw/Gui/TimeLine/NavigatorTrack.h"

#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Daw/Gui/TimeLine/NavigatorClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;

namespace {

bool isAudioClip(const juce::ValueTree& tree) { return tree.hasType(Ids::AUDIOCLIP); }

// Ten times the project's length in beats, as the transport keeps it; 0 without one.
float transportBeatsTimesTen()
{
    if (!IStudioClips::hasShared())
        return 0;
    auto* studio = IStudioClips::shared().studioEngine();
    auto* transport = studio != nullptr ? studio->getTransport() : nullptr;
    return transport != nullptr ? transport->getNumBarsFloat() : 0;
}

// x of `value` when `whole` spans the width; 0 for a whole that is not a positive number.
float scaled(float value, float width, float whole)
{
    // Written as a negated test so that NaN is turned away along with zero and negative lengths,
    // before the division.
    if (!(whole > 0) || !std::isfinite(whole))
        return 0;
    return value * width / whole;
}

} // namespace

NavigatorTrack::NavigatorTrack(const TimeLineManager& timeLine, const Rect& frame) : timeLine_(timeLine)
{
    setFrame(frame);
    setUserInteractionEnabled(false);
}

NavigatorTrack::NavigatorTrack(const Vorn::DAW::Project::Item& track, const TimeLineManager& timeLine,
                               const Rect& frame)
    : NavigatorTrack(timeLine, frame)
{
    wrapper_ = std::make_unique<ItemWrapper>(track, this);
}

std::shared_ptr<NavigatorTrack> NavigatorTrack::make(const Vorn::DAW::Project::Item& track,
                                                     const TimeLineManager& timeLine, const Rect& frame)
{
    auto row = std::make_shared<NavigatorTrack>(track, timeLine, frame);
    row->addBottomRule(frame);
    return row;
}

NavigatorTrack::~NavigatorTrack()
{
    // The wrapper holds this row as its delegate, so it is cut off before the members are
    // destroyed and can't call into a dying row.
    if (wrapper_)
        wrapper_->setDelegate(nullptr);
}

void NavigatorTrack::addBottomRule(const Rect& frame)
{
    lineView_ = View::make({0, frame.size.height, frame.size.width, 1});
    lineView_->setBackgroundColor(Color::white(0.5f).withAlpha(0.4f));
    lineView_->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    addSubview(lineView_);
}

void NavigatorTrack::removeClips()
{
    for (const auto& clip : clips_)
        clip->removeFromSuperview();
    clips_.clear();
}

void NavigatorTrack::addClip(const View::Ptr& clip)
{
    addSubview(clip);
    clips_.push_back(clip);
}

void NavigatorTrack::createClips()
{
    // Clearing comes before the wrapper test, so a row without an item ends up empty.
    removeClips();
    if (!wrapper_)
        return;
    auto& track = wrapper_->getItem();
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (const auto child = track.getChild(i); isAudioClip(child.getNode()))
            createClipForItem(child);
}

void NavigatorTrack::createClipForItem(const Vorn::DAW::Project::Item& item)
{
    auto clip = std::make_shared<NavigatorClip>(item);
    addClip(clip);
    // The clip takes its colours from the row it sits in, so addClip has to come first.
    clip->updateBackground();
    updateClipsPositions();
}

void NavigatorTrack::destroyClipForItem(const juce::ValueTree& tree)
{
    // Iterates over a copy because the loop erases from clips_, which would invalidate its
    // iterators.
    const auto copy = clips_;
    for (const auto& view : copy) {
        auto* clip = dynamic_cast<NavigatorClip*>(view.get());
        // ValueTree compares by identity, not content, so a second clip with equal properties
        // keeps its block.
        if (clip == nullptr || clip->itemWrapper().getItem().getNode() != tree)
            continue;
        view->removeFromSuperview();
        clips_.erase(std::find(clips_.begin(), clips_.end(), view));
    }
}

void NavigatorTrack::updateClipsPositions()
{
    const float height = bounds().height();
    for (const auto& view : clips_) {
        auto* clip = dynamic_cast<NavigatorClip*>(view.get());
        if (clip == nullptr)
            continue;
        const auto& node = clip->itemWrapper().getItem().getNode();
        const float x1 = getXBySample(static_cast<float>(node.getProperty(Ids::playStartSample, 0)));
        const float x2 = getXBySample(static_cast<float>(node.getProperty(Ids::playEndSample, 0)));
        // Both ends are scaled and the width is their difference. With 480000 samples across 500
        // points, a clip from 96000 to 192000 gets x 100 and width 100.
        view->setFrame({x1, 0, x2 - x1, height});
    }
}

float NavigatorTrack::getXBySample(float sample) const
{
    return scaled(sample, bounds().width(), timeLine_.projectDuration() * timeLine_.projectSampleRate());
}

float NavigatorTrack::getXByBeat(float beat) const
{
    // The transport's figure is ten times the beats, so the beat is multiplied by ten as well and
    // the factor cancels out.
    return scaled(beat * 10, bounds().width(), transportBeatsTimesTen());
}

void NavigatorTrack::itemChildAdded(juce::ValueTree& child)
{
    // Tree callbacks can concern deeper descendants too; only a direct child of this track gets a
    // block.
    if (isAudioClip(child) && child.getParent() == wrapper_->getItem().getNode())
        createClipForItem(Vorn::DAW::Project::Item(wrapper_->getItem().getProject(), child));
}

void NavigatorTrack::itemChildRemoved(juce::ValueTree& child)
{
    // Needs no parent test: the tree is matched against the blocks' own nodes, and a clip without
    // a block here changes nothing.
    if (isAudioClip(child))
        destroyClipForItem(child);
}
