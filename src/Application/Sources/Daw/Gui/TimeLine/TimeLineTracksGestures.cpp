// The tracks view's gestures on a clip: moving it in time or to another track, and
// trimming either end, each one undo step.

#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksEdits.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "DAW/Actions/DeleteClipAction.h"
#include "DAW/Actions/MoveClipAction.h"
#include "DAW/Actions/PunchClipActions.h"
#include "Platform/UI/Views/GestureRecognizer.h"

#include <algorithm>

using namespace Platform::UI;
using namespace TracksEdits;
namespace Ids = Vorn::DAW::ProjectIds;

// Until the gesture ends only the view and its startSample change; the project is written once, at
// Ended, which makes the whole drag one undo step.
void TimeLineTracksViewController::handleDrag(GestureRecognizer& pan, AudioClip& clip)
{
    if (transportPlaying() || studio_.isTracksScrollTracking() || !hasBounds(clip.clipItem()))
        return;
    timeLine_.setDisableAutoScroll(true);
    // Holds the view while it changes lanes, and is the shared pointer addSubview takes.
    auto shared = std::static_pointer_cast<AudioClip>(clip.shared_from_this());
    auto lane = clip.superview();
    if (lane == nullptr)
        return;
    const auto state = pan.state();
    if (state == GestureState::Began) {
        panPoint_ = pan.locationInView(&clip);
        lane->bringSubviewToFront(shared);
    }
    if (state == GestureState::Began || state == GestureState::Changed) {
        // The clip moves under the finger, so this is the distance still to go, not the whole
        // drag. Grabbed at 30 with the finger now at 42, a clip at x 100 goes to 112, where the
        // finger reads 30 again unless snapping shifted it.
        const float dx = pan.locationInView(&clip).x - panPoint_.x;
        const float x = std::max(0.0f, clip.frame().origin.x + dx);
        const float sample = std::max(0.0f, timeLine_.getSnappedSampleByX(x));
        clip.startSample = sample;
        // The snapped sample is turned back into x, so the view shows the place where the clip
        // will be dropped.
        const float newX = std::max(0.0f, timeLine_.getXBySample(sample));
        const int row = getTrackByY(pan.locationInView(view().get()).y);
        auto* target = audioLaneAt(row);
        if (target == nullptr)
            return;
        if (target != lane.get()) {
            target->addSubview(shared);
            // The lane is read again because the y below is relative to the lane that now holds
            // the clip.
            lane = clip.superview();
        }
        const auto size = clip.frame().size;
        clip.setFrame({newX, rowTop(row) - lane->frame().origin.y, size.width, size.height});
        return;
    }
    if (state != GestureState::Ended)
        return;
    // The row comes from the clip's own position, not the finger's, so the clip lands in the lane
    // where it is seen.
    auto* target = audioLaneAt(getTrackByY(clip.frame().origin.y + lane->frame().origin.y));
    auto item = clip.clipItem();
    if (target == nullptr || !item.isValid())
        return;
    beginTransaction(item, "Move Clip");
    // Must be declared before the move: its destructor runs after perform and records the id
    // change in the transaction opened above.
    const KeptClipId kept(item);
    Vorn::DAW::Actions::MoveClipAction(target->itemWrapper().getItem(), item, clip.startSample, false, true).perform();
}

// Gives the samples the finger has moved since Began, or nothing when the clip must be left alone.
// Began also opens the transaction and stores the clip's values, so every later write of the
// gesture joins one undo step and is worked out from the same start.
std::optional<float> TimeLineTracksViewController::trimDistance(GestureRecognizer& pan, AudioClip& clip)
{
    if (transportPlaying() || !hasBounds(clip.clipItem()))
        return std::nullopt;
    const auto state = pan.state();
    if (state == GestureState::Began) {
        timeLine_.setDisableAutoScroll(true);
        beginTransaction(clip.clipItem(), "Resize Clip");
        // Measured in the controller's view, since the clip's own frame changes during a trim.
        panPoint_ = pan.locationInView(view().get());
        memento_.store(clip.clipItem());
    }
    if (state == GestureState::Cancelled || state == GestureState::Failed || state == GestureState::Possible)
        return std::nullopt;
    // A distance is converted as if it were a position, which holds only while x 0 is sample 0.
    return timeLine_.getSampleByX(pan.locationInView(view().get()).x - panPoint_.x);
}

void TimeLineTracksViewController::writeTrim(AudioClip& clip, float playStart, float playEnd, float waveStart,
                                             float waveEnd, float fadeOut)
{
    auto& node = clip.clipItem().getNode();
    auto* undo = undoOf(clip.clipItem());
    // The fades stay inside the clip, the fade-out after the fade-in.
    const float length = playEnd - playStart;
    // Taken from the stored values, so a fade cut short by shrinking returns if the same gesture
    // widens the clip again. With a length of 1000, a fade-in of 1500 becomes 1000 and the
    // fade-out can then only be 1000. The std::max calls keep each clamp's upper bound from
    // falling below its lower one.
    const float fadeIn = std::clamp(memento_.fadeInSample, 0.0f, std::max(0.0f, length));
    fadeOut = std::clamp(fadeOut, fadeIn, std::max(fadeIn, length));
    node.setProperty(Ids::waveStartSample, samples(waveStart), undo);
    node.setProperty(Ids::waveEndSample, samples(waveEnd), undo);
    node.setProperty(Ids::playStartSample, samples(playStart), undo);
    node.setProperty(Ids::playEndSample, samples(playEnd), undo);
    node.setProperty(Ids::fadeInSample, samples(fadeIn), undo);
    node.setProperty(Ids::fadeOutSample, samples(fadeOut), undo);
}

void TimeLineTracksViewController::finishTrim(AudioClip& clip)
{
    // The trimmed clip is laid anew over its neighbours.
    auto item = clip.clipItem();
    // Read before the delete, which takes the clip out of this track.
    auto track = item.getParent();
    const KeptClipId kept(item);
    Vorn::DAW::Actions::DeleteClipAction(item).perform();
    Vorn::DAW::Actions::PunchClipAction(item, track).perform();
}

void TimeLineTracksViewController::handleResizeLeft(GestureRecognizer& pan, AudioClip& clip)
{
    // finishTrim removes the clip from its lane, and the lane drops the view; this keeps the
    // reference valid until the method returns.
    const auto keep = clip.shared_from_this();
    const auto moved = trimDistance(pan, clip);
    if (!moved)
        return;
    const float ds = *moved;
    const auto& m = memento_;
    float start = timeLine_.getSnappedSample(m.playStartSample + ds);
    // The minimum length is applied before the take's limit, so the limit wins. With playStart
    // 10000 and waveStart 2000 the start can go back to 8000 at most.
    start = std::min(start, m.playEndSample - kMinimumClipSamples);
    // Never before the take's first sample.
    start = std::max(start, m.playStartSample - m.waveStartSample);
    // The take's start moves with the clip's, while the fade-out, counted from the clip's start,
    // moves the other way to keep its place on the timeline. For a start going from 10000 to
    // 11000, waveStart 2000 becomes 3000 and a fade-out at 5000 becomes 4000.
    writeTrim(clip, start, m.playEndSample, m.waveStartSample + (start - m.playStartSample), m.waveEndSample,
              m.playStartSample + m.fadeOutSample - start);
    if (pan.state() == GestureState::Ended)
        finishTrim(clip);
}

void TimeLineTracksViewController::handleResizeRight(GestureRecognizer& pan, AudioClip& clip)
{
    const auto keep = clip.shared_from_this();
    const auto moved = trimDistance(pan, clip);
    if (!moved)
        return;
    const float ds = *moved;
    const auto& m = memento_;
    const auto total = static_cast<float>(property(clip.clipItem(), Ids::totalLength));
    float end = timeLine_.getSnappedSample(m.playEndSample + ds);
    // Never past the take's last sample.
    end = std::min(end, total + m.playStartSample - m.waveStartSample);
    // Here the minimum length comes last and wins over the take's limit.
    end = std::max(end, m.playStartSample + kMinimumClipSamples);
    // One shift serves both the take's end and the fade-out, so the fade keeps its distance from
    // the clip's end: an end going from 20000 to 19000 moves both by -1000.
    const float d = end - m.playEndSample;
    writeTrim(clip, m.playStartSample, end, m.waveStartSample, m.waveEndSample + d, m.fadeOutSample + d);
    if (pan.state() == GestureState::Ended)
        finishTrim(clip);
}
