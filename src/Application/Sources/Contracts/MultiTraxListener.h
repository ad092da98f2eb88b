#pragma once
// What a screen hears from the studio's bounce and freeze runs: the engine calls these from
// whatever thread reports (the bounce thread for progress and the end of a run, the caller's
// thread for a run that cannot start). One listener is registered with the studio at a time.

class MultiTraxListener {
public:
    virtual ~MultiTraxListener() = default;
    virtual void OnStopped() {}
    virtual void OnBounceTracksError() = 0;
    virtual void OnBounceTracksDone() = 0;
    // Percent, 0 to 100.
    virtual void OnBounceTracksProgress(float percent) = 0;
};
