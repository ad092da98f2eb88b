/*
 * Generates test signals as float vectors. The simple ones are computed sample by sample from a
 * formula; the two string models first build the signal in double, find its largest magnitude and
 * then scale it to the peak asked for. Nothing is kept between calls, so equal arguments give
 * equal signals.
 */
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
        // This is the integral of a frequency that grows exponentially from f0 to f1, which keeps
        // the phase continuous. A sweep from 100 to 1000 Hz passes about 316 Hz halfway. Both
        // frequencies must be positive and different, as k is a divisor.
        const double phase = 2.0 * std::numbers::pi * f0 * duration / k * (std::exp(t / duration * k) - 1.0);
        out[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(phase));
    }
    return out;
}

std::vector<float> WhiteNoise(double amplitude, int frames, uint32_t seed)
{
    std::vector<float> out(static_cast<size_t>(frames));
    // A xorshift state of 0 would stay 0 for good, so seed 0 is replaced by 1 and gives the same
    // noise as seed 1.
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
    // At 44100 Hz a 1000 Hz string stops at harmonic 22, since 23000 Hz would lie above the 22050
    // Hz limit and alias.
    for (int k = 1; k <= 30 && k * frequencyHz < 0.5 * sampleRate; ++k) {
        // Picking at 0.5 makes the sine vanish for even k, so only odd harmonics sound.
        double weight = std::fabs(std::sin(k * std::numbers::pi * pickPosition)) / k;
        if (k == 1)
            weight *= fundamentalWeight;
        // With decaySeconds at 2, harmonic 4 has a time constant of about 0.76 s.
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
    // A silent sum gets scale 0 instead of a division by zero.
    const double scale = largest > 0.0 ? peak / largest : 0.0;
    std::transform(sum.begin(), sum.end(), out.begin(), [scale](double x) { return static_cast<float>(x * scale); });
    return out;
}

namespace {

// The first-order all-pass (a + z^-1)/(1 + a z^-1) whose phase delay at w (radians per
// sample) is delay samples (0.1 to 1.1 here).
double AllPassFor(double delay, double w)
{
    auto phaseDelay = [w](double a) {
        // This z is the filter's z^-1 at frequency w, a delay of one sample.
        const std::complex<double> z = std::polar(1.0, -w);
        return -std::arg((a + z) / (1.0 + a * z)) / w;
    };
    double lo = -0.99, hi = 0.99; // the delay falls as a rises
    // Bisection: a delay still too long at mid means a must be larger, so lo moves up. Staying
    // within 0.99 of zero keeps the filter stable.
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (phaseDelay(mid) > delay ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

std::vector<float> KarplusStrongString(double frequencyHz, double peak, int frames, double pluckAt, double pickupAt,
                                       double sampleRate)
{
    const double period = sampleRate / frequencyHz;
    const double w = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    // The loop: N samples of line, half a sample of average, the rest in the all-pass.
    const int line = static_cast<int>(std::floor(period - 0.5 - 0.1));
    // For 440 Hz at 44100 Hz the period is 100.227 samples: line is 99, the average adds 0.5 and
    // the all-pass has to supply 0.727.
    const double a = AllPassFor(period - 0.5 - line, w);
    const int length = static_cast<int>(std::lround(period));
    // At least one sample each: a pluck of 0 would leave no excitation, and a pickup of 0 would
    // subtract the signal from itself.
    const int pluck = std::max(1, static_cast<int>(std::lround(pluckAt * period)));
    const int pickup = std::max(1, static_cast<int>(std::lround(pickupAt * period)));

    // The excitation: what a magnetic pickup hears of a string plucked at pluckAt, its
    // velocity over one period, a pulse that long (harmonic k weighted |sin(k·π·pluckAt)|/k),
    // less its mean.
    std::vector<double> excitation(static_cast<size_t>(length), -static_cast<double>(pluck) / length);
    // With length 100 and pluck 25, the first 25 samples are 0.75 and the other 75 are -0.25,
    // which sum to zero. An offset would circulate in the loop, losing only 0.05 % a pass.
    for (int i = 0; i < pluck; ++i)
        excitation[static_cast<size_t>(i)] += 1.0;

    std::vector<double> string(static_cast<size_t>(frames), 0.0);
    double averaged = 0.0, lastIn = 0.0, allPassOut = 0.0, previousLine = 0.0;
    for (int n = 0; n < frames; ++n) {
        // The output array is its own delay line; until sample number line, nothing has come round
        // yet.
        const double fromLine = n >= line ? string[static_cast<size_t>(n - line)] : 0.0;
        averaged = 0.5 * (fromLine + previousLine);
        previousLine = fromLine;
        // lastIn must still hold the previous input here, so it is updated afterwards.
        allPassOut = a * averaged + lastIn - a * allPassOut;
        lastIn = averaged;
        const double x = n < length ? excitation[static_cast<size_t>(n)] : 0.0;
        // The factor alone brings a 440 Hz string down to about 0.80 of its level after one
        // second.
        string[static_cast<size_t>(n)] = x + 0.9995 * allPassOut;
    }
    std::vector<double> heard(string.size());
    double largest = 0.0;
    for (size_t i = 0; i < heard.size(); ++i) {
        // Subtracting the signal from pickup samples earlier makes the comb: at a tenth of a
        // 100-sample period that is 10 samples, which all but cancels harmonic 10.
        heard[i] = string[i] - (i >= static_cast<size_t>(pickup) ? string[i - static_cast<size_t>(pickup)] : 0.0);
        largest = std::max(largest, std::fabs(heard[i]));
    }
    std::vector<float> out(heard.size());
    const double scale = largest > 0.0 ? peak / largest : 0.0;
    std::transform(heard.begin(), heard.end(), out.begin(),
                   [scale](double x) { return static_cast<float>(x * scale); });
    return out;
}

std::vector<float> Impulse(int frames, int at, float value)
{
    std::vector<float> out(static_cast<size_t>(frames), 0.0f);
    // A position outside the signal gives plain silence.
    if (at >= 0 && at < frames)
        out[static_cast<size_t>(at)] = value;
    return out;
}

std::vector<float> Constant(int frames, float value) { return std::vector<float>(static_cast<size_t>(frames), value); }

} // namespace TestSupport
