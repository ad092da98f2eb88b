/*
 * Ties a header to the studio, to the track's project item, watched through a wrapper that has the
 * header as its delegate, and to the timeline, which selects the lane when a touch ends.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/TimeLineHeaderViewController.h"

#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"

TimeLineHeaderViewController::TimeLineHeaderViewController(std::string layoutName, const Vorn::DAW::Project::Item& item,
                                                           int trackIndex)
    : ViewController(std::move(layoutName)), trackIndex_(trackIndex), itemWrapper_(item, this)
{
}

// Detached first, so the wrapper cannot call into a header that is being destroyed.
TimeLineHeaderViewController::~TimeLineHeaderViewController() { itemWrapper_.setDelegate(nullptr); }

IRecorderMultiTrax* TimeLineHeaderViewController::multiTrax() const
{
    return IRecorderEngine::hasShared() ? IRecorderEngine::shared().recorderMultiTrax() : nullptr;
}

float TimeLineHeaderViewController::itemValue(const juce::Identifier& property)
{
    const juce::var value = itemWrapper_.getItem().getNode()[property];
    // A property the item lacks reads as void and becomes 0, a switch that is off.
    return value.isVoid() ? 0.0f : static_cast<float>(value);
}

void TimeLineHeaderViewController::selectOwnLane()
{
    if (!timeline_)
        return;
    // The lane is selected before the strip is updated, so the update finds the new selection.
    if (auto* tracks = timeline_->tracksContainer())
        tracks->selectTrack(row());
    timeline_->updateChannelStrip();
}

void TimeLineHeaderViewController::touchesEnded(const Platform::UI::Touches&) { selectOwnLane(); }
