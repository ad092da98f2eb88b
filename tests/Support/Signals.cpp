#include "Support/Signals.h"

#include <algorithm>
#include <cmath>
#include <complex>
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

std::vector<float> PluckedString(double frequencyHz, double peak, int frames, double pickPosition, double decaySeconds,
                                 double fundamentalWeight, double sampleRate)
{
    std::vector<double> sum(static_cast<size_t>(frames), 0.0);
    for (int k = 1; k <= 30 && k * frequencyHz < 0.5 * sampleRate; ++k) {
        double weight = std::fabs(std::sin(k * std::numbers::pi * pickPosition)) / k;
        if (k == 1)
            weight *= fundamentalWeight;
        const double tau = decaySeconds / std::pow(k, 0.7);
        // One complex rotation per sample, with the decay folded in.
        const std::complex<double> step =
            std::polar(std::exp(-1.0 / (tau * sampleRate)), 2.0 * std::numbers::pi * k * frequencyHz / sampleRate);
        std::complex<double> phasor = std::polar(weight, 0.3 * k);
        for (auto& x : sum) {
            x += phasor.imag();
            phasor *= step;
        }
    }
    double largest = 0.0;
    for (double x : sum)
        largest = std::max(largest, std::fabs(x));
    std::vector<float> out(sum.size());
    const double scale = largest > 0.0 ? peak / largest : 0.0;
    std::transform(sum.begin(), sum.end(), out.begin(), [scale](double x) { return static_cast<float>(x * scale); });
    return out;
}

std::vector<float> Impulse(int frames, int at, float value)
{
    std::vector<float> out(static_cast<size_t>(frames), 0.0f);
    if (at >= 0 && at < frames)
        out[static_cast<size_t>(at)] = value;
    return out;
}

std::vector<float> Constant(int frames, float value) { return std::vector<float>(static_cast<size_t>(frames), value); }

} // namespace TestSupport
