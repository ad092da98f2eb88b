#pragma once
// Random numbers for the interface (nothing here is for audio). Each instance has its own
// generator, seeded from the system unless a seed is given (tests).

#include <cstdint>
#include <random>

class NXRandom {
public:
    NXRandom() : engine_(std::random_device{}()) {}
    explicit NXRandom(std::uint32_t seed) : engine_(seed) {}

    // A 31-bit value, as the platform's random().
    long nextRaw() { return static_cast<long>(engine_() >> 1); }
    // (raw mod 2147483647) / 2147483647: from 0 to just below 1.
    double randomizeNativeFloat() { return static_cast<double>(nextRaw() % 2147483647L) / 2147483647.0; }
    float randomizeFloat() { return static_cast<float>(randomizeNativeFloat()); }
    float randomizeFloatFromTo(float a, float b) { return a + (b - a) * static_cast<float>(randomizeNativeFloat()); }
    // a + r (b - a), truncated toward zero: b itself is never returned when b > a.
    int randomizeIntFromTo(int a, int b)
    {
        return a + static_cast<int>(randomizeNativeFloat() * (static_cast<double>(b) - a));
    }

private:
    std::mt19937 engine_;
};
