#pragma once
// Renders a stereo drum loop at a new length, offline, keeping the drum hits' attacks: the
// loop is cut into 25 ms blocks; blocks that start a hit keep their length and the blocks in
// between are lengthened (their end repeated, spliced) or shortened (cut behind their
// start, spliced) so the whole changes by the ratio. Two passes over the input: one finds
// the hits, one renders.

#include "Dorvek/TK/Stream/TK_Stream.h"

#include <atomic>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::TSDrums {

enum class Status {
    kFinished,   // the whole loop was written
    kCancelled,  // cancel was requested: the output holds the blocks written before it
    kReadFailed, // the input could not be read: the output holds only what was read before
    kBadRequest, // no block fits the rate, or the ratio is not a positive number: nothing written
};

class Module {
public:
    // ratio > 1 makes the loop longer (slower). The loop comes out its frames × ratio long,
    // rounded to the nearest frame. Allocates its working buffers for the call.
    Status TimeStretch(TK::Stream::In& in, TK::Stream::Out& out, float ratio);
    // The same, to length frames: for a caller that knows the length to the frame, which
    // a ratio in float can miss by one. The blocks between the hits take the difference within
    // their limits, then the last whole block; a loop shorter than one block keeps its length.
    Status TimeStretch(TK::Stream::In& in, TK::Stream::Out& out, float ratio, int length);

    // Both may be touched from another thread while a stretch runs.
    std::atomic<bool> cancel{false};
    std::atomic<float> progress{0.0f};

    // The output length of each input block of the last call (for inspection).
    const std::vector<int>& Plan() const noexcept { return plan_; }

private:
    std::vector<int> plan_;
};

} // namespace Vorn::Dorvek::FX::TWMO::TSDrums
