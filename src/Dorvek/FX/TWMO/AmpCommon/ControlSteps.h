#pragma once
// A control clock for the amps whose glides and redesigns run on the audio thread: it cuts
// every block at fixed sample boundaries, so a glide advances and its sections are
// redesigned every kPeriod samples of the signal, wherever the blocks begin and end. The
// output therefore does not depend on the block size.

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

class ControlSteps {
public:
    // A multiple of 4, so blocks that are multiples of 4 are cut into pieces that are too.
    static constexpr int kPeriod = 32;

    // The next sample starts a period.
    void Reset() noexcept { phase_ = 0; }

    // Calls step() at the start of every period and piece(offset, length) for each run of
    // samples up to the next period start, in order, over the block of n samples.
    template <class Step, class Piece>
    void Run(int n, Step&& step, Piece&& piece) noexcept
    {
        for (int at = 0; at < n;) {
            if (phase_ == 0)
                step();
            const int length = std::min(kPeriod - phase_, n - at);
            piece(at, length);
            phase_ = (phase_ + length) % kPeriod;
            at += length;
        }
    }

private:
    int phase_ = 0;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
