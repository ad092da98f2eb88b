#pragma once
// Stand-in for the studio's multitrack bridge until the studio lands: the transport never
// runs, and Process renders the rig straight to the left output with right = left, as the
// inter-app path does. The drums delegate interface is the real one.

#include <cstdint>

class DspEngine;

class IMultiTraxDrumsDelegate {
public:
    virtual ~IMultiTraxDrumsDelegate() = default;
    virtual void OnDrumTrackModeActive(bool active) = 0;
    virtual int64_t OnDrumTrackGetTotalFramesDuration() = 0;
};

class DawMultiTrax {
public:
    void SetTracksCount(int count) { tracks_ = count; }
    int TracksCount() const { return tracks_; }
    void SetDspEngine(DspEngine* engine) { engine_ = engine; }
    void SetBpm(float bpm) { bpm_ = bpm; }
    float Bpm() const { return bpm_; }
    void SetMasterParam(int effect, int parameter, float value);

    bool IsTransportStopped() const { return true; }
    bool IsPrerolling() const { return false; }
    bool IsBounceModeActive() const { return false; }
    int32_t Position() const { return 0; }
    int64_t PrerollingFrame() const { return 0; }

    // Render thread, with the chain lock held by the caller.
    void Process(float* instrument, float* left, float* right, int frames);

private:
    DspEngine* engine_ = nullptr;
    int tracks_ = 0;
    float bpm_ = 120.0f;
};
