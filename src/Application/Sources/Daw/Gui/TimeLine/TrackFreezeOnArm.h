#pragma once
// Arming another track in the studio while the armed one holds audio: the armed track is
// rendered through its rig into its freeze file first (one rig exists, so a track that is
// not armed plays its render), then the chosen track is armed with its own rig. The
// interface is locked meanwhile. A render that fails installs nothing: the track keeps its
// old frozen clip and stays marked edited, so the next freeze tries again; the chosen track
// is armed all the same and the player is told. Main thread.

#include "Application/Sources/Recorder/MultiTraxEvents.h"
#include "Application/Sources/Recorder/RecorderTraxEventsDelegate.h"

class IMainViewController;
class IRecorderMultiTrax;

// What the studio screen does around a freeze: stop its playhead and strip timers and the
// play button when a render starts, refresh and restart the strip when it ends.
class TrackFreezeScreen {
public:
    virtual ~TrackFreezeScreen() = default;
    virtual void freezeStarted() = 0;
    virtual void freezeEnded() = 0;
};

class TrackFreezeOnArm final : public RecorderTraxEventsDelegate {
public:
    static constexpr const char* kFreezeFailed = "Track freeze failed.";

    // None is owned; a null main screen is told nothing.
    TrackFreezeOnArm(TrackFreezeScreen& screen, IMainViewController* main);
    // Hands the studio's bounce listener back to the recorder when this one holds it, so no
    // report reaches a listener that is gone.
    ~TrackFreezeOnArm() override;
    TrackFreezeOnArm(const TrackFreezeOnArm&) = delete;
    TrackFreezeOnArm& operator=(const TrackFreezeOnArm&) = delete;

    // `freeze` is the armed track, `arm` the one the user arms. Nothing without a studio.
    void start(int freeze, int arm);
    bool isFreezing() const { return freezingTrack_ >= 0; }

    void multiTraxBounceDone() override;
    void multiTraxBounceError() override;

private:
    // Arms the chosen track with its rig and gives the interface back.
    void armNext(IRecorderMultiTrax& studio);

    TrackFreezeScreen& screen_;
    IMainViewController* main_;
    MultiTraxEvents events_{this};
    int freezingTrack_ = -1, nextArmedTrack_ = -1;
    bool freezingTrackHasFx_ = false, nextArmedTrackHasFx_ = false;
};
