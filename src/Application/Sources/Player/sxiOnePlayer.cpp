/*
 * Builds the playback chain for one song and mixes it into the output block by block. Samples flow
 * from the mapped file through the streamer, the voice canceller and the stretch stage into mix_,
 * then with the volume applied into the caller's channels. MixAudio splits a block into chunks,
 * MixPart splits those at the loop or song end, and ApplyPending finally takes over what the main
 * thread has posted. IdleLoad must be called regularly during play, or the streamer runs out of
 * loaded blocks and gives silence.
 */
#include "Application/Sources/Player/sxiOnePlayer.h"

#include <algorithm>

namespace sxi {

OnePlayer::OnePlayer() = default;

OnePlayer::~OnePlayer()
{
    // The stages refer to each other without owning, so the chain is taken apart from the
    // listening end back to the file.
    stretch_.Detach();
    streamer_.reset();
    source_.reset();
}

int OnePlayer::SetSource(const char* path)
{
    // Cleared first, so a failed open reports a length of 0.
    duration_.store(0, std::memory_order_relaxed);
    mix_.AllocateAndUse(kMixFrames, 2);
    stretch_.Detach();
    auto source = std::make_unique<gpoPodAudioSource>();
    if (source->Open(path) != 1)
        return 0;
    source_ = std::move(source);
    streamer_ = std::make_unique<gpoAudioStreamer>();
    streamer_->SetSource(source_.get());
    voiceCancel_.SetSource(streamer_.get());
    stretch_.SetSource(&voiceCancel_);
    const int32_t duration = stretch_.GetFramesDuration();
    duration_.store(duration, std::memory_order_relaxed);
    // These are set even without a loop, because MixPart treats loopEnd_ as the end of the song.
    loopStart_.store(0, std::memory_order_relaxed);
    loopEnd_.store(duration, std::memory_order_relaxed);
    streamer_->SetLoopPoint(0, static_cast<uint64_t>(duration));
    // The buffer was allocated for two channels; a mono song uses only the first, which
    // MixStretched then sends to both sides.
    mix_.channels = source_->GetChannels();
    return 1;
}

void OnePlayer::Play()
{
    // A running song is halted until ApplyPending takes up the new request, and a seek still
    // waiting from that run is dropped.
    if (playing_.exchange(false, std::memory_order_relaxed))
        seekPending_.store(false, std::memory_order_relaxed);
    if (source_)
        playRequested_.store(true, std::memory_order_release);
}

void OnePlayer::Stop()
{
    // The request is withdrawn first; left standing, it would let ApplyPending start the song
    // again after this call.
    playRequested_.store(false, std::memory_order_relaxed);
    if (playing_.exchange(false, std::memory_order_relaxed))
        seekPending_.store(false, std::memory_order_relaxed);
}

void OnePlayer::SetPosition(float fraction)
{
    if (!source_)
        return;
    const auto target = static_cast<int32_t>(static_cast<double>(duration_.load(std::memory_order_relaxed)) * fraction);
    // While playing, the audio thread advances position_ itself, so a direct store could be
    // overwritten by the block in progress. The target is posted instead: 0.25 of 1,000,000 frames
    // posts 250,000.
    if (IsPlaying()) {
        seekTarget_.store(target, std::memory_order_relaxed);
        seekPending_.store(true, std::memory_order_release);
        return;
    }
    position_.store(target, std::memory_order_relaxed);
    stretch_.SetPosition(static_cast<uint64_t>(std::max(target, 0)));
}

float OnePlayer::GetPosition() const
{
    const int32_t duration = duration_.load(std::memory_order_relaxed);
    if (!source_ || duration <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(position_.load(std::memory_order_relaxed)) / duration);
}

void OnePlayer::SetLoopActive(float start, float end)
{
    if (!source_)
        return;
    const int32_t duration = duration_.load(std::memory_order_relaxed);
    const auto from = static_cast<int32_t>(static_cast<double>(duration) * start);
    const auto to = static_cast<int32_t>(static_cast<double>(duration) * end);
    // The frames are compared as well, because close fractions can truncate to the same one: in
    // 100 frames, 0.501 and 0.509 both give 50, which would be an empty loop.
    const bool active = start < end && from < to;
    loopStart_.store(active ? from : 0, std::memory_order_relaxed);
    loopEnd_.store(active ? to : duration, std::memory_order_relaxed);
    loopActive_.store(active, std::memory_order_relaxed);
    // The loop-start block stays resident from here on.
    stretch_.SetLoopPoint(static_cast<uint64_t>(std::max(loopStart_.load(), 0)),
                          2u * static_cast<uint64_t>(std::max(loopEnd_.load(), 0)));
}

void OnePlayer::SetTimeRatio(float ratio)
{
    // Only the latest ratio is kept, so several changes within one block cost a single rescale.
    pendingTimeRatio_.store(ratio, std::memory_order_relaxed);
    timeChangePending_.store(true, std::memory_order_release);
}

void OnePlayer::SetVoiceCancelerOn(bool on)
{
    voiceCancelerOn_ = on;
    voiceCancel_.SetActive(on);
}

void OnePlayer::IdleLoad()
{
    if (streamer_)
        streamer_->FeedAudio();
}

void OnePlayer::MixStretched(float* left, float* right, int frames, int32_t position)
{
    mix_.frames = frames;
    mix_.position = static_cast<uint64_t>(position);
    if (stretch_.CopyAudio(mix_) != 1)
        return;
    const float volume = volume_.load(std::memory_order_relaxed);
    const float* first = mix_.data[0];
    const float* second = mix_.channels > 1 ? mix_.data[1] : mix_.data[0];
    for (int i = 0; i < frames; ++i)
        left[i] += first[i] * volume;
    if (right)
        for (int i = 0; i < frames; ++i)
            right[i] += second[i] * volume;
}

// Renders up to the loop or song end and, when looping, carries on from the start. With a loop
// from 1000 to 2000, 256 frames at 1900 become 100 frames from 1900 and 156 from 1000, leaving the
// position at 1156. Returns 1 if any part lay before the end.
int OnePlayer::MixPart(float* left, float* right, int frames)
{
    int rendered = 0;
    while (frames > 0) {
        const int32_t position = position_.load(std::memory_order_relaxed);
        const int32_t end = loopEnd_.load(std::memory_order_relaxed);
        const int32_t start = loopStart_.load(std::memory_order_relaxed);
        const bool looping = loopActive_.load(std::memory_order_relaxed) && start < end;
        if (position >= end) {
            if (looping) {
                // Straight on from the loop start: a block that starts on the loop end is
                // not left silent.
                position_.store(start, std::memory_order_relaxed);
                continue;
            }
            position_.store(position + frames, std::memory_order_relaxed);
            break;
        }
        const int part = std::min(frames, end - position);
        MixStretched(left, right, part, position);
        position_.store(position + part, std::memory_order_relaxed);
        rendered = 1;
        left += part;
        if (right)
            right += part;
        frames -= part;
        if (frames > 0 && !looping) {
            // Here frames is only what remains after the part, so the position moves on by the
            // whole request: 256 frames at 900 in a 1000-frame song end at 1156.
            position_.store(position + part + frames, std::memory_order_relaxed);
            break;
        }
    }
    return rendered;
}

// The order matters. A seek target is a frame on the old time line, so it is taken over before a
// ratio change rescales it: if the song grows from 1000 to 2000 frames, a seek to 250 ends up at
// 500. The start of play comes last, so the first audible block already has both.
void OnePlayer::ApplyPending()
{
    if (seekPending_.exchange(false, std::memory_order_acquire)) {
        const int32_t target = seekTarget_.load(std::memory_order_relaxed);
        stretch_.SetPosition(static_cast<uint64_t>(std::max(target, 0)));
        position_.store(target, std::memory_order_relaxed);
    }
    if (timeChangePending_.exchange(false, std::memory_order_acquire)) {
        const int32_t oldDuration = duration_.load(std::memory_order_relaxed);
        stretch_.SetTimeRatio(pendingTimeRatio_.load(std::memory_order_relaxed));
        const int32_t newDuration = stretch_.GetFramesDuration();
        // The old length is the divisor in rescale, so an empty song keeps its points as they are.
        if (oldDuration > 0) {
            auto rescale = [&](std::atomic<int32_t>& value) {
                const double fraction =
                    static_cast<float>(static_cast<double>(value.load(std::memory_order_relaxed)) / oldDuration);
                value.store(static_cast<int32_t>(fraction * newDuration), std::memory_order_relaxed);
            };
            rescale(loopStart_);
            rescale(loopEnd_);
            rescale(position_);
        }
        duration_.store(newDuration, std::memory_order_relaxed);
    }
    if (playRequested_.exchange(false, std::memory_order_acquire))
        playing_.store(true, std::memory_order_relaxed);
}

int OnePlayer::MixAudio(float* left, float* right, int frames)
{
    int rendered = 0;
    // Chunks are limited to kMixFrames, the size mix_ was allocated with; one rendered chunk is
    // enough for a result of 1.
    if (IsPlaying() && source_)
        for (int done = 0; done < frames; done += kMixFrames)
            rendered |= MixPart(left + done, right ? right + done : nullptr, std::min(kMixFrames, frames - done));
    // Runs even when nothing is playing, since this is the only place where a requested start
    // takes effect. MixAudio must therefore keep being called while the player is stopped.
    ApplyPending();
    return rendered;
}

} // namespace sxi
