/*
 * Each tap turns the gap since the one before into a rate and slides it through a three-slot
 * window, with tapCount_ telling how full that window is.
 */
#include "Application/Sources/Tools/TapTempo.h"

#include "Platform/RunLoop/RunLoop.h"

#include <algorithm>

void Instant::Refresh() { mTime = Platform::RunLoop::main().now(); }

bool TapTempo::Tap()
{
    const float kept = currentBpm_;
    const Instant now;
    const double rate = 60.0 / (now - lastTapUpdate_);
    lastTapUpdate_ = now;
    // Slower than the slowest tempo (or no interval to speak of): a new series.
    if (!(rate >= kMinBpm)) {
        tapValues_.fill(0);
        tapCount_ = 1;
        return false;
    }
    // The first stamp dates from construction, not from a tap, so a quick first tap is counted but
    // its rate is dropped.
    if (tapCount_ == 0) {
        tapCount_ = 1;
        return false;
    }
    // The count stops at 4; gaps of 0.5, 0.5 and 0.6 s fill the slots with 120, 120 and 100, a
    // mean of 113.3.
    if (tapCount_ < 4) {
        tapValues_[tapCount_ - 1] = static_cast<float>(rate);
        ++tapCount_;
    } else {
        tapValues_[0] = tapValues_[1];
        tapValues_[1] = tapValues_[2];
        tapValues_[2] = static_cast<float>(rate);
    }
    if (tapCount_ == 4)
        currentBpm_ = std::clamp((tapValues_[0] + tapValues_[1] + tapValues_[2]) / 3.0f, kMinBpm, kMaxBpm);
    return currentBpm_ != kept;
}
