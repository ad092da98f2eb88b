#include "Support/Signals.h"

#include <cmath>
#include <numbers>

namespace TestSupport {

std::vector<float> Sine(double frequencyHz, double amplitude, int frames, double sampleRate, double phase)
{
    std::vector<float> out(static_cast<size_t>(frames));
    const double w = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (int i = 0; i < frames; ++i)
        out[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(w * i + phase));
    return out;
}

std::vector<float> SineSweep(double f0, double f1, double amplitude, int frames, double sampleRate)
{
    std::vector<float> out(static_cast<size_t>(frames));
    const double duration = frames / sampleRate;
    const double k = std::log(f1 / f0);
    for (int i = 0; i < frames; ++i) {
        const double t = i / sampleRate;
        const double phase = 2.0 * std::numbers::pi * f0 * duration / k * (std::exp(t / duration * k) - 1.0);
        out[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(phase));
    }
    return out;
}

std::vector<float> WhiteNoise(double amplitude, int frames, uint32_t seed)
{
    std::vector<float> out(static_cast<size_t>(frames));
    uint32_t state = seed ? seed : 1u;
    for (auto& x : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        x = static_cast<float>(amplitude * (static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0));
    }
    return out;
}

std::vector<float> Impulse(int frames, int at, float value)
{
    std::vector<float> out(static_cast<size_t>(frames), 0.0f);
    if (at >= 0 && at < frames)
        out[static_cast<size_t>(at)] = value;
    return out;
}

std::vector<float> Constant(int frames, float value)
{
    return std::vector<float>(static_cast<size_t>(frames), value);
}

} // namespace TestSupport
