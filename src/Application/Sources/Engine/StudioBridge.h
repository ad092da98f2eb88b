#pragma once
// What the DSP engine needs of the studio: the multitrack bridge renders each block (and,
// through its armed track, the rig), answers the transport queries the metronome follows,
// and takes the tempo and the master-effect switches. The engine knows it only through
// this interface; the application engine hands in the real bridge. Without one the engine
// renders the rig straight to both outputs, as the inter-app path does.

#include <cstdint>

// Answers the drum song's length for the studio, and switches the drum engine's bounce.
class IMultiTraxDrumsDelegate {
public:
    virtual ~IMultiTraxDrumsDelegate() = default;
    virtual void OnDrumTrackModeActive(bool active) = 0;
    virtual int64_t OnDrumTrackGetTotalFramesDuration() = 0;
};

class StudioBridge {
public:
    virtual ~StudioBridge() = default;

    // Main thread.
    virtual void SetBpm(float bpm) = 0;
    virtual void SetMasterParam(int effect, int parameter, float value) = 0;

    // Render thread; single words written on the main thread.
    virtual bool IsTransportStopped() const = 0;
    virtual bool IsPrerolling() const = 0;
    virtual bool IsBounceModeActive() const = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t PrerollingFrame() const = 0;
    // One block of the whole studio, with the chain lock held by the caller.
    virtual void Process(float* instrument, float* left, float* right, int frames) noexcept = 0;
    // Main thread, from the engine's idle tick and whenever the render thread wakes it.
    virtual void RunMainThreadTasks() = 0;
};
