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
    // A source of a track's audio (the drum machine's bridges); Process runs on the
    // render thread.
    struct DawTrack {
        class DawTrackSource {
        public:
            virtual ~DawTrackSource() = default;
            virtual void Process(float* left, float* right, int frames, int position) = 0;
        };
    };

    void SetTracksCount(int count) { tracks_ = count; }
    int TracksCount() const { return tracks_; }
    void SetDspEngine(DspEngine* engine) { engine_ = engine; }
    void SetBpm(float bpm) { bpm_ = bpm; }
    float Bpm() const { return bpm_; }
    void SetMasterParam(int effect, int parameter, float value);

    // Monitoring, inverted-phase mix, block size and sources, kept for when the tracks
    // exist (the stand-in has none to apply them to).
    void SetMonitorEnabledWhenArmed(bool on) { monitorWhenArmed_ = on; }
    bool MonitorEnabledWhenArmed() const { return monitorWhenArmed_; }
    void SetMonitorEnableDuringPlayback(bool on) { monitorDuringPlayback_ = on; }
    bool MonitorEnabledDuringPlayback() const { return monitorDuringPlayback_; }
    void SetInputInvertPhaseToMix(bool on) { invertPhaseToMix_ = on; }
    bool InputInvertPhaseToMix() const { return invertPhaseToMix_; }
    void SetBufferSamples(int frames) { bufferSamples_ = frames; }
    int BufferSamples() const { return bufferSamples_; }
    void SetDrumsSource(DawTrack::DawTrackSource* source) { drumsSource_ = source; }
    DawTrack::DawTrackSource* DrumsSource() const { return drumsSource_; }
    void SetPostMixerSource(DawTrack::DawTrackSource* source) { postMixerSource_ = source; }
    DawTrack::DawTrackSource* PostMixerSource() const { return postMixerSource_; }
    void SetDrumsDelegate(IMultiTraxDrumsDelegate* delegate) { drumsDelegate_ = delegate; }
    IMultiTraxDrumsDelegate* DrumsDelegate() const { return drumsDelegate_; }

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
    bool monitorWhenArmed_ = false;
    bool monitorDuringPlayback_ = true;
    bool invertPhaseToMix_ = false;
    int bufferSamples_ = 0;
    DawTrack::DawTrackSource* drumsSource_ = nullptr;
    DawTrack::DawTrackSource* postMixerSource_ = nullptr;
    IMultiTraxDrumsDelegate* drumsDelegate_ = nullptr;
};
