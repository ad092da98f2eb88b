/*
 * Turns a tempo and signature into a beat length in frames and renders clicks wherever a block
 * crosses a beat. MixAudio splits the block and calls GetAudio, which clears the render buffer and
 * lets Render fill it beat by beat; the result is then added to the output. Beats are measured
 * from origin_, which moves when a tempo change takes effect. SetInfo must come first, as it
 * supplies the sample rate and the buffer.
 */
#include "Application/Sources/Player/sxiMetronome.h"

#include <algorithm>
#include <cmath>

namespace sxi {

namespace {
// Result is within [0, m) for negative a too: -1 modulo 4 gives 3, where % alone gives -1.
int64_t Mod(int64_t a, int64_t m) { return ((a % m) + m) % m; }
} // namespace

void Metronome::UpdateFramesPerBeat(float bpm)
{
    bpm_.store(bpm, std::memory_order_relaxed);
    const int denominator = denominator_.load(std::memory_order_relaxed);
    // No tempo, no rate or no denominator: no beat at all (nothing renders).
    const double frames = bpm > 0.0f && denominator > 0 && sampleRate_ > 0
                              ? static_cast<double>(sampleRate_) * 60.0 * (4.0 / denominator) / static_cast<double>(bpm)
                              : 0.0;
    framesPerBeat_.store(std::isfinite(frames) && frames < 2147483647.0 ? static_cast<int32_t>(frames) : 0,
                         std::memory_order_relaxed);
}

void Metronome::SetBpm(float bpm)
{
    if (active_.load(std::memory_order_relaxed)) {
        // The tempo is stored before the flag is released, so Render, which acquires the flag,
        // sees this value or a newer one.
        pendingBpm_.store(bpm, std::memory_order_relaxed);
        bpmChangePending_.store(true, std::memory_order_release);
        return;
    }
    // Drops a tempo still waiting from when the click was active; otherwise it would replace this
    // one at a later beat.
    bpmChangePending_.store(false, std::memory_order_relaxed);
    UpdateFramesPerBeat(bpm);
}

void Metronome::SetSignature(int numerator, int denominator)
{
    numerator_.store(numerator, std::memory_order_relaxed);
    denominator_.store(denominator, std::memory_order_relaxed);
    UpdateFramesPerBeat(GetBpm());
}

void Metronome::SetInfo(unsigned sampleRate, unsigned largestBlock)
{
    sampleRate_ = sampleRate;
    largestBlock_ = static_cast<int>(largestBlock);
    renderBuffer_.AllocateAndUse(largestBlock_, 2);
    UpdateFramesPerBeat(GetBpm());
}

void Metronome::SetBeatSamples(bool accent, const gpoAudioData& data)
{
    gpoAudioBuffer& target = accent ? accentSample_ : normalSample_;
    target.AllocateAndUse(data.frames, data.channels);
    target.CopyData(data);
}

int Metronome::GetAudio(gpoAudioData& data)
{
    if (!GetActive() || data.frames > renderBuffer_.HeldFrames())
        return 0;
    renderBuffer_.position = data.position;
    renderBuffer_.frames = data.frames;
    renderBuffer_.Silence();
    Render(renderBuffer_);
    // The view now points into renderBuffer_, so its contents last only until the next GetAudio
    // call.
    data.CopyReferences(renderBuffer_);
    return 1;
}

void Metronome::StartBeat(int64_t sinceOrigin, int32_t framesPerBeat)
{
    clickOffset_ = 0;
    const int numerator = std::max(numerator_.load(std::memory_order_relaxed), 1);
    // With 3 beats before the origin, 2 since it and 4 to the bar, 5 modulo 4 gives beat 1, a
    // normal click.
    const int64_t beat = Mod(beatsBeforeOrigin_ + sinceOrigin / framesPerBeat, numerator);
    currentSample_ = beat == 0 ? &accentSample_ : &normalSample_;
    // Called from inside rendering, so the delegate has to return quickly.
    if (auto* delegate = delegate_.load(std::memory_order_relaxed))
        delegate->MetronomeBeatStarted();
}

// Takes the view by value: its pointers and counts advance here while the caller's buffer keeps
// its start.
void Metronome::Render(gpoAudioData view)
{
    while (view.frames > 0) {
        const int32_t framesPerBeat = FramesPerBeat();
        if (framesPerBeat < 1)
            return;
        const int64_t sinceOrigin = static_cast<int64_t>(view.position - origin_);
        const int64_t intoBeat = Mod(sinceOrigin, framesPerBeat);
        const int64_t toNext = framesPerBeat - intoBeat;
        // With beats of 22050 frames, 256 frames at position 22000 split into 50 up to the beat
        // and 206 from it.
        const int part = static_cast<int>(std::min<int64_t>(view.frames, toNext));

        if (intoBeat == 0)
            StartBeat(sinceOrigin, framesPerBeat);
        // Zero or less once the click sample has run out; the rest of the beat stays silent.
        const int64_t m = std::min<int64_t>(part, currentSample_->frames - clickOffset_);
        if (m > 0) {
            gpoAudioData head;
            head.CopyReferences(view);
            head.CopyData(*currentSample_, static_cast<int>(clickOffset_), static_cast<int>(m));
        }
        clickOffset_ += part;

        if (part == toNext && bpmChangePending_.exchange(false, std::memory_order_acquire)) {
            // The new tempo starts exactly at this boundary; the bar goes on.
            beatsBeforeOrigin_ += (sinceOrigin + part) / framesPerBeat;
            origin_ = view.position + static_cast<uint64_t>(part);
            UpdateFramesPerBeat(pendingBpm_.load(std::memory_order_relaxed));
        }
        view.IncrementReferences(part);
        view.position += static_cast<uint64_t>(part);
        view.frames -= part;
    }
}

void Metronome::MixAudio(float* left, float* right, int frames, uint64_t position)
{
    if (position == 0) {
        clickOffset_ = 0;
        origin_ = 0;
        beatsBeforeOrigin_ = 0;
    }
    if (playbackActive_.load(std::memory_order_relaxed)) {
        origin_ = 0;
        beatsBeforeOrigin_ = 0;
    }
    // At least one, so that the loop advances even before SetInfo has set a block size.
    const int chunk = std::max(largestBlock_, 1);
    for (int done = 0; done < frames; done += chunk) {
        gpoAudioData view;
        view.channels = 2;
        view.frames = std::min(chunk, frames - done);
        view.position = position + static_cast<uint64_t>(done);
        if (GetAudio(view) != 1)
            return;
        for (int i = 0; i < view.frames; ++i) {
            left[done + i] += view.data[0][i];
            right[done + i] += view.data[1][i];
        }
    }
}

} // namespace sxi
