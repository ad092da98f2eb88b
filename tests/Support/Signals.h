#pragma once
// Test signals, generated in double precision and stored as float.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestSupport {

constexpr double kSampleRate = 44100.0;

std::vector<float> Sine(double frequencyHz, double amplitude, int frames, double sampleRate = kSampleRate,
                        double phase = 0.0);
// Exponential sweep from f0 to f1 over the whole length.
std::vector<float> SineSweep(double f0, double f1, double amplitude, int frames, double sampleRate = kSampleRate);
// Uniform white noise in [-amplitude, amplitude], reproducible from its seed.
std::vector<float> WhiteNoise(double amplitude, int frames, uint32_t seed = 1);
// The pickup signal of a plucked string, scaled to the given peak: harmonics k·f (up to
// 30, below Nyquist) weighted |sin(k·π·pickPosition)|/k, as a string plucked at that
// fraction of its length gives them, each decaying exponentially with time constant
// decaySeconds/k^0.7 (the higher ones die first). fundamentalWeight scales the first
// harmonic alone: below 1 it gives the thin fundamental of a bridge pickup.
std::vector<float> PluckedString(double frequencyHz, double peak, int frames, double pickPosition = 0.13,
                                 double decaySeconds = 2.0, double fundamentalWeight = 1.0,
                                 double sampleRate = kSampleRate);
// A Karplus-Strong string through a pickup, scaled to the given peak: the velocity of a
// string plucked at pluckAt of its length (a pulse that long, harmonic k weighted
// |sin(k·π·pluckAt)|/k) circulates through a delay line, a two-point average (the string's
// losses, which take the treble first) and an all-pass tuned so the loop lasts exactly one
// period of frequencyHz at that frequency; the pickup at pickupAt of the length from the
// bridge hears the comb of its own position. Through a bridge pickup at a tenth, a string
// plucked at a quarter has a second harmonic a third stronger than its fundamental.
std::vector<float> KarplusStrongString(double frequencyHz, double peak, int frames, double pluckAt, double pickupAt,
                                       double sampleRate = kSampleRate);
std::vector<float> Impulse(int frames, int at = 0, float value = 1.0f);
std::vector<float> Constant(int frames, float value);

// Runs a block processor (any callable taking (float* io, int n)) over a signal in blocks
// of the given size; the last block may be shorter and is rounded up to a multiple of 4
// with zero padding, which the result does not include.
template <class ProcessBlock>
std::vector<float> RenderInBlocks(std::vector<float> signal, int blockSize, ProcessBlock&& process)
{
    std::vector<float> block(static_cast<std::size_t>(blockSize));
    for (std::size_t start = 0; start < signal.size(); start += static_cast<std::size_t>(blockSize)) {
        const std::size_t n = std::min(signal.size() - start, static_cast<std::size_t>(blockSize));
        const std::size_t padded = (n + 3) & ~static_cast<std::size_t>(3);
        std::fill(block.begin(), block.end(), 0.0f);
        std::copy(signal.begin() + static_cast<long>(start), signal.begin() + static_cast<long>(start + n),
                  block.begin());
        process(block.data(), static_cast<int>(padded));
        std::copy(block.begin(), block.begin() + static_cast<long>(n), signal.begin() + static_cast<long>(start));
    }
    return signal;
}

} // namespace TestSupport
