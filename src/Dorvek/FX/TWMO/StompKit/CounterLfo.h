#pragma once
// The phase generator of the modulation stomps: an integer sample counter n and an
// increment r = rate/fs. While r·n < 1 the phase is 2·r·n − 1 and n advances; otherwise n
// restarts at 0 and the phase is −1. Counting samples instead of accumulating a float
// phase keeps long periods exact.

namespace Vorn::Dorvek::FX::TWMO::StompKit {

struct CounterLfo {
    int counter = 0;
    float increment = 0.0f;

    // Phase of this sample in −1..1; advances the counter.
    float Next() noexcept
    {
        const float t = increment * static_cast<float>(counter);
        if (t < 1.0f) {
            ++counter;
            return 2.0f * t - 1.0f;
        }
        counter = 0;
        return -1.0f;
    }

    void Reset() noexcept { counter = 0; }
};

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
