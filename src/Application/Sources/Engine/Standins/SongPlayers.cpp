/*
 * Adds a mono sample buffer, scaled by volume, to the caller's channels, keeping its position
 * between blocks.
 */
#include "Application/Sources/Engine/Standins/SongPlayers.h"

#include <algorithm>

namespace sxi {

void OnePlayer::MixAudio(float* left, float* right, int frames)
{
    if (!playing_ || samples_.empty())
        return;
    for (int i = 0; i < frames; ++i) {
        // Tested before each read, so a loop can wrap in mid-block.
        if (position_ >= samples_.size()) {
            if (!looping_) {
                playing_ = false;
                return;
            }
            position_ = 0;
        }
        const float s = samples_[position_++] * volume_;
        left[i] += s;
        // A null right means mono output.
        if (right)
            right[i] += s;
    }
}

} // namespace sxi
