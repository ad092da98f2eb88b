/*
 * Freezes edited tracks one after another as a chain of main-thread steps. FreezeEditedTracks
 * saves the rig and fills pending_, BounceNextTrack starts one render and returns, and the bounce
 * thread's report comes back through post to trackRendered, which closes that track and calls
 * BounceNextTrack again. When position_ reaches the end of pending_, endRun restores the armed
 * track and the rig.
 */
#include "Application/Sources/Daw/MultiTrackBouncer.h"

#include "Application/Sources/Contracts/BounceInterface.h"
#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Engine/DspEngine.h"

#include <juce_events/juce_events.h>

#include <algorithm>

void MultiTrackBouncer::FreezeEditedTracks()
{
    // A run already rendering owns the armed track and the rig until it ends.
    if (running_)
        return;
    running_ = true;
    if (auto* screen = owner_.GetBounceInterface())
        screen->disableGuiForBounce(true);
    rigBefore_.clear();
    if (auto* dsp = owner_.dspEngine_) {
        CXText::Text text;
        dsp->CurrentPresetXmlSave(text);
        rigBefore_ = text;
    }
    CheckTracksToBounce();
    BounceNextTrack();
}

void MultiTrackBouncer::CheckTracksToBounce()
{
    armedIndex_ = owner_.GetArmedTrack();
    armedFx_ = armedIndex_ >= 0 && owner_.Track(armedIndex_).IsFx();
    // Only indexes valid in both lists are walked: 6 tracks and 4 records give 0 to 3.
    const int tracks = std::min(owner_.TracksCount(), owner_.RecordsCount());
    for (int t = 0; t < tracks; ++t) {
        const auto& track = owner_.Track(t);
        if (track.IsFx() && !track.IsArmed() && track.WasEdited())
            pending_.push_back(t);
    }
}

void MultiTrackBouncer::BounceNextTrack()
{
    while (position_ < pending_.size()) {
        const int t = pending_[position_];
        auto& track = owner_.Track(t);
        track.SetArm(true);
        currentFx_ = track.IsFx();
        // Forced on for the render only; currentFx_ puts the track's own setting back afterwards.
        track.SetFx(true);
        owner_.LoadPresetXmlForTrack(t);
        owner_.Unfreeze(t);
        if (owner_.StartFreeze(t))
            return;
        // Nothing to render: the track is done at once.
        owner_.FinishFreeze(t);
        track.SetFx(currentFx_);
        ++position_;
    }
    endRun();
}

// With three tracks pending, a failure on the first sets position_ to 3, so endRun follows at once
// and the next run starts with the track it appends at index 3. A report that comes when no run is
// on is dropped.
void MultiTrackBouncer::trackRendered(bool done)
{
    if (!running_ || position_ >= pending_.size())
        return;
    const int t = pending_[position_];
    auto& track = owner_.Track(t);
    // After a failure the old frozen clip and file are still there; the track stays edited.
    if (done)
        owner_.FinishFreeze(t);
    else
        owner_.AbandonFreeze(t);
    track.SetFx(currentFx_);
    // An error or an abort ends the run; what it skipped is still edited for the next one.
    position_ = done ? position_ + 1 : pending_.size();
    BounceNextTrack();
}

void MultiTrackBouncer::endRun()
{
    if (armedIndex_ >= 0) {
        auto& armed = owner_.Track(armedIndex_);
        armed.SetArm(true);
        armed.SetFx(armedFx_);
    } else if (const int left = owner_.GetArmedTrack(); left >= 0) {
        // No track was armed at the start, so the one the run left armed is disarmed.
        owner_.Track(left).SetArm(false);
    }
    if (auto* dsp = owner_.dspEngine_; dsp != nullptr && !rigBefore_.empty())
        dsp->CurrentPresetXmlLoad(rigBefore_, false);
    running_ = false;
    if (auto* screen = owner_.GetBounceInterface())
        screen->disableGuiForBounce(false);
    owner_.ReturnToRealtime();
}

// weak_from_this holds nothing unless a shared_ptr owns the sequencer, and reports would then be
// dropped.
void MultiTrackBouncer::post(bool done)
{
    const std::weak_ptr<MultiTrackBouncer> self = weak_from_this();
    juce::MessageManager::callAsync([self, done] {
        if (const auto sequencer = self.lock())
            sequencer->trackRendered(done);
    });
}

void MultiTrackBouncer::OnStopped() { post(false); }

void MultiTrackBouncer::OnBounceTracksError() { post(false); }

void MultiTrackBouncer::OnBounceTracksDone() { post(true); }
