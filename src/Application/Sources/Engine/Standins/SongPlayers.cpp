#include "Application/Sources/Engine/Standins/SongPlayers.h"

#include <algorithm>
#include <cmath>

namespace sxi {

void Metronome::SetInfo(unsigned sampleRate, unsigned)
{
    sampleRate_ = sampleRate == 0 ? 44100 : sampleRate;
    UpdateBeatLength();
}

void Metronome::SetBeatSamples(bool first, const std::vector<float>& left)
{
    (first ? firstBeat_ : secondBeat_) = left;
}

void Metronome::SetBpm(float bpm)
{
    if (!(bpm > 0.0f) || !std::isfinite(bpm))
        return;
    bpm_ = bpm;
    UpdateBeatLength();
}

void Metronome::UpdateBeatLength()
{
    beatFrames_ = std::max<uint64_t>(1, static_cast<uint64_t>(std::lround(60.0 * sampleRate_ / bpm_)));
}

void Metronome::MixAudio(float* left, float* right, int frames, uint64_t position)
{
    if (!active_ || firstBeat_.empty())
        return;
    for (int i = 0; i < frames; ++i) {
        const uint64_t intoBeat = (position + static_cast<uint64_t>(i)) % beatFrames_;
        if (intoBeat < firstBeat_.size()) {
            const float click = firstBeat_[intoBeat];
            left[i] += click;
            right[i] += click;
        }
    }
}

void OnePlayer::MixAudio(float* left, float* right, int frames)
{
    if (!playing_ || samples_.empty())
        return;
    for (int i = 0; i < frames; ++i) {
        if (position_ >= samples_.size()) {
            if (!looping_) {
                playing_ = false;
                return;
            }
            position_ = 0;
        }
        const float s = samples_[position_++] * volume_;
        left[i] += s;
        if (right)
            right[i] += s;
    }
}

} // namespace sxi
