#pragma once
// One song played along with the rig: the memory-mapped WAV file, streamed in blocks by
// the main thread, through the voice-cancel stage and the speed and pitch stage. Positions
// and durations here are frames on the stretched time line (what the listener hears).
//
// Threads: MixAudio on the audio thread, everything else on the main thread, without a
// lock. What must not change inside a block (a seek while playing, the time ratio, the
// start of play) is posted and taken over by the audio thread after its block; volume,
// pitch, voice cancelling and the loop points are single word stores.

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioStreamer.h"
#include "Application/Sources/Player/gpoPodAudioSource.h"
#include "Application/Sources/Player/sxiOneStretch.h"
#include "Application/Sources/Player/sxiVoiceCanceller.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace sxi {

class OnePlayer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMixFrames = OneStretch::kLargestRequest;

    OnePlayer();
    OnePlayer(const OnePlayer&) = delete;
    OnePlayer& operator=(const OnePlayer&) = delete;
    virtual ~OnePlayer();

    // Builds the chain for a 16-bit 44,100 Hz WAV file; 1, or 0 with no song. Once per player.
    int SetSource(const char* path);
    // Starts at the end of the next block (that block stays silent); restarts when playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_.load(std::memory_order_relaxed); }
    // Fraction of the song, 0 to 1.
    void SetPosition(float fraction);
    // Fraction of the song; above 1 while playing on past the end without a loop.
    float GetPosition() const;
    // Loops between the fractions when start < end, else plays the whole song.
    void SetLoopActive(float start, float end);
    bool IsLoopActive() const { return loopActive_.load(std::memory_order_relaxed); }
    void SetTimeRatio(float ratio);
    void SetPitchRatio(float ratio) { stretch_.SetPitchRatio(ratio); }
    void SetVolume(float gain) { volume_.store(gain, std::memory_order_relaxed); }
    void SetVoiceCancelerOn(bool on);
    bool GetVoiceCancelerOn() const { return voiceCancelerOn_; }
    // Whole seconds, truncated.
    float GetSecondsDuration() const
    {
        return static_cast<float>(duration_.load(std::memory_order_relaxed) / kSampleRate);
    }
    int32_t GetFramesDuration() const { return duration_.load(std::memory_order_relaxed); }
    int32_t GetFramePosition() const { return position_.load(std::memory_order_relaxed); }
    int32_t GetLoopStart() const { return loopStart_.load(std::memory_order_relaxed); }
    int32_t GetLoopEnd() const { return loopEnd_.load(std::memory_order_relaxed); }
    int GetChannels() const { return source_ ? source_->GetChannels() : 0; }
    // Main thread, about every 0.1 s while playing: loads at most one block.
    void IdleLoad();

    // Adds the song × volume into left and right (right may be null: the left alone gets
    // the first channel). Any length. 1 when it was inside the song and rendered.
    int MixAudio(float* left, float* right, int frames);

private:
    int MixPart(float* left, float* right, int frames);
    void MixStretched(float* left, float* right, int frames, int32_t position);
    void ApplyPending();

    std::atomic<bool> playing_{false};
    std::atomic<bool> playRequested_{false};
    std::atomic<bool> loopActive_{false};
    bool voiceCancelerOn_ = false;
    std::unique_ptr<gpoPodAudioSource> source_;
    std::unique_ptr<gpoAudioStreamer> streamer_;
    std::atomic<int32_t> position_{0};
    std::atomic<int32_t> duration_{0};
    gpoAudioBuffer mix_;
    std::atomic<float> volume_{1.0f};
    std::atomic<bool> seekPending_{false};
    std::atomic<int32_t> seekTarget_{0};
    std::atomic<bool> timeChangePending_{false};
    std::atomic<float> pendingTimeRatio_{1.0f};
    std::atomic<int32_t> loopStart_{0};
    std::atomic<int32_t> loopEnd_{0};
    OneStretch stretch_;
    VoiceCanceller voiceCancel_;
};

} // namespace sxi
