#pragma once
// The freeze sequencer. Only one rig exists, so every track that plays through its own rig
// while not armed plays a render of it instead: a run arms each edited track in turn, loads
// its rig, renders its clips on the bounce thread and installs the render as its frozen clip,
// then gives the armed track and its rig back and uncovers the interface.
//
// The rig the run found comes back as it was, unsaved changes included.
//
// A render that fails or is aborted leaves its track as it was (its old frozen clip and
// file, still marked edited, so the next run tries again) and ends the run, which restores
// the same things as a run that went through.
//
// Threads: the bounce thread reports here; everything that touches the project or the rig is
// posted to the main thread.

#include "DAW/ThreadedBouncerListener.h"

#include <memory>
#include <string>
#include <vector>

class DawMultiTrax;

class MultiTrackBouncer final : public Vorn::DAW::ThreadedBouncerListener,
                                public std::enable_shared_from_this<MultiTrackBouncer> {
public:
    explicit MultiTrackBouncer(DawMultiTrax& owner) : owner_(owner) {}

    // Main thread.
    void FreezeEditedTracks();
    bool IsRunning() const { return running_; }

    // Bounce thread.
    void OnStopped() override;
    void OnBounceTracksError() override;
    void OnBounceTracksDone() override;
    void OnBounceTracksProgress(float) override {}

private:
    void CheckTracksToBounce();
    void BounceNextTrack();
    // Main thread: the current track's render has ended, well or not.
    void trackRendered(bool done);
    void post(bool done);
    void endRun();

    DawMultiTrax& owner_;
    // Index into pending of the track being frozen; runs append, so it is never reset.
    std::size_t position_ = 0;
    bool currentFx_ = false;
    int armedIndex_ = -1;
    bool armedFx_ = false;
    bool running_ = false;
    std::vector<int> pending_;
    // The rig as it was when the run started, given back at its end.
    std::string rigBefore_;
};
