/*
 * Fills a navigator row from a callback instead of a project item. Each rebuild drops the old
 * blocks, asks the callback for the patterns and adds one block for each. The new blocks hold only
 * beats, so updateClipsPositions has to run after createClips to give them frames.
 */
#include "Application/Sources/Daw/Gui/TimeLine/NavigatorDrumsTrack.h"

#include "Application/Sources/Daw/Gui/TimeLine/NavigatorDrumClip.h"

#include <algorithm>

using namespace Platform::UI;

NavigatorDrumsTrack::NavigatorDrumsTrack(const TimeLineManager& timeLine, const Rect& frame, Patterns patterns)
    : NavigatorTrack(timeLine, frame), patterns_(std::move(patterns))
{
}

std::shared_ptr<NavigatorDrumsTrack> NavigatorDrumsTrack::make(const TimeLineManager& timeLine, const Rect& frame,
                                                               Patterns patterns)
{
    auto row = std::make_shared<NavigatorDrumsTrack>(timeLine, frame, std::move(patterns));
    row->addBottomRule(frame);
    return row;
}

void NavigatorDrumsTrack::createClips()
{
    removeClips();
    if (!patterns_)
        return;
    for (const auto& pattern : patterns_()) {
        auto clip = std::make_shared<NavigatorDrumClip>();
        clip->setStartBeat(static_cast<float>(pattern.startBeat));
        clip->setLength(static_cast<float>(pattern.length));
        addClip(clip);
    }
}

void NavigatorDrumsTrack::updateClipsPositions()
{
    const float height = std::max(0.0f, bounds().height() - 1);
    for (const auto& view : clips())
        if (auto* clip = dynamic_cast<NavigatorDrumClip*>(view.get()))
            view->setFrame({getXByBeat(clip->startBeat()), 0, getXByBeat(clip->length()), height});
}
