#pragma once
// The tablet studio's six-wheel counter: bars, beats and sixteenths (bars count from 1 and
// always hold four beats; the second wheel is hidden), or hours, minutes and seconds. Wheel
// 0 is the rightmost.

#include <array>
#include <cstdint>

struct StudioCounterWheel {
    float x = 0;
    int value = 0;
    bool hidden = false;
};

using StudioCounterWheels = std::array<StudioCounterWheel, 6>;

// `beats` is the position in beats, `frames` in frames at `sampleRate`. A position before
// the start or not a finite number reads as the start; so does a rate that is not positive.
StudioCounterWheels studioCounterWheels(bool inSeconds, double beats, std::int64_t frames, double sampleRate);
