#pragma once
// The click track: a beat sample started on every beat, the accent sample on the first
// beat of each bar, added into a stereo block. The caller gives each block's position on
// the time line it follows (the transport, the pre-roll, or a free-running counter); a
// block at position 0 restarts the bar.
//
// Threads: MixAudio on the audio thread; the setters on the main thread, single word
// stores. A tempo change while the click sounds waits for the next beat boundary, so no
// beat is cut short. SetInfo and SetBeatSamples allocate: call them with audio stopped.

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioSource.h"
#include "Application/Sources/Player/sxiMetronomeControls.h"

#include <atomic>
#include <cstdint>

namespace sxi {

class Metronome : public MetronomeControls {
public:
    Metronome() = default;
    Metronome(const Metronome&) = delete;
    Metronome& operator=(const Metronome&) = delete;
    virtual ~Metronome() = default;

    // While active the new tempo starts at the next beat; while inactive at once.
    void SetBpm(float bpm) override;
    // Taken at once; the denominator scales the beat (6/8 gives eighth-note beats).
    void SetSignature(int numerator, int denominator) override;
    float GetBpm() const override { return bpm_.load(std::memory_order_relaxed); }
    int GetSignatureNumerator() const override { return numerator_.load(std::memory_order_relaxed); }
    int GetSignatureDenumerator() const override { return denominator_.load(std::memory_order_relaxed); }
    void SetDelegate(MetronomeDelegate* delegate) override { delegate_.store(delegate, std::memory_order_relaxed); }
    void SetActive(bool on) override { active_.store(on, std::memory_order_relaxed); }
    // While the transport plays, beats are counted from its frame 0.
    void SetPlaybackActive(bool on) override { playbackActive_.store(on, std::memory_order_relaxed); }

    // Renders the block at the view's position into the metronome's own buffer and points
    // the view at it; 0 (view untouched) while inactive.
    virtual int GetAudio(gpoAudioData& data);
    // Copies the block into the accent sample (accent true) or the normal one.
    virtual void SetBeatSamples(bool accent, const gpoAudioData& data);
    virtual void SetInfo(unsigned sampleRate, unsigned largestBlock);
    virtual bool GetActive() const { return active_.load(std::memory_order_relaxed); }
    // Adds the click of the block at that position; any length, split at the largest block.
    virtual void MixAudio(float* left, float* right, int frames, uint64_t position);

    int32_t FramesPerBeat() const { return framesPerBeat_.load(std::memory_order_relaxed); }

private:
    void UpdateFramesPerBeat(float bpm);
    void Render(gpoAudioData view);
    void StartBeat(int64_t sinceOrigin, int32_t framesPerBeat);

    gpoAudioBuffer renderBuffer_;
    gpoAudioBuffer accentSample_;
    gpoAudioBuffer normalSample_;
    std::atomic<MetronomeDelegate*> delegate_{nullptr};
    std::atomic<int32_t> framesPerBeat_{0};
    std::atomic<int> numerator_{4};
    std::atomic<int> denominator_{4};
    std::atomic<float> bpm_{120.0f};
    unsigned sampleRate_ = 0;
    int largestBlock_ = 0;
    std::atomic<bool> active_{false};
    std::atomic<bool> playbackActive_{false};
    int64_t clickOffset_ = 0;
    uint64_t origin_ = 0;
    // Beats of the bar already counted when the origin last moved (at a tempo change), so
    // the bar goes on across the change.
    int64_t beatsBeforeOrigin_ = 0;
    const gpoAudioBuffer* currentSample_ = &accentSample_;
    std::atomic<bool> bpmChangePending_{false};
    std::atomic<float> pendingBpm_{120.0f};
};

} // namespace sxi
