/*
 * Reduces a buffer of samples to single figures that tests can compare: level, gain, spectral
 * purity and pitch. Three routes lead there: plain sums over the samples, a one-frequency
 * correlation (AmplitudeAt) that the gain and dominant-frequency searches reuse, and the FFT,
 * which serves the energy split directly and the three distortion figures through one windowed
 * spectrum. Apart from the processor handed to GainDbAt, no state survives between calls. Input
 * too short to analyse mostly yields 0.0, which a caller cannot tell from a real reading of 0.
 */
#include "Support/Measure.h"

#include "Support/Signals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>
#include <numbers>

namespace TestSupport {

double Rms(std::span<const float> x)
{
    if (x.empty())
        return 0.0;
    double sum = 0.0;
    for (float v : x)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

double Peak(std::span<const float> x)
{
    // A NaN sample never replaces the peak, because its comparison is false; AllFinite is the
    // check that notices it.
    double peak = 0.0;
    for (float v : x)
        peak = std::max(peak, std::fabs(static_cast<double>(v)));
    return peak;
}

// The floor keeps log10 away from zero, so silence reads -600 dB instead of minus infinity.
double ToDb(double linear) { return 20.0 * std::log10(std::max(linear, 1e-30)); }

bool AllFinite(std::span<const float> x)
{
    return std::all_of(x.begin(), x.end(), [](float v) { return std::isfinite(v); });
}

double AmplitudeAt(std::span<const float> x, double frequencyHz, double sampleRate)
{
    if (x.empty())
        return 0.0;
    const double w = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        re += x[i] * std::cos(w * static_cast<double>(i));
        im -= x[i] * std::sin(w * static_cast<double>(i));
    }
    // A sine of amplitude A over N samples sums to a magnitude of A * N / 2, hence the factor 2 /
    // N. Taking the magnitude of both parts makes the reading independent of phase. At 0 Hz the
    // factor doubles a constant.
    return 2.0 * std::hypot(re, im) / static_cast<double>(x.size());
}

namespace {
// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // Reorders into bit-reversed positions: j counts like i but carries from the top bit down, so
    // for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j stops a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Merges transforms of length len / 2 into length len. Both inputs are copied to u and v
    // first, since the results overwrite them.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}
} // namespace

double EnergyFractionAbove(std::span<const float> x, double frequencyHz, double sampleRate)
{
    if (x.empty())
        return 0.0;
    std::size_t n = 1;
    while (n < x.size())
        n <<= 1;
    // The mean is taken over the real samples and removed before padding; otherwise an offset
    // would end in a step at the first padded zero and spread energy over the other bins.
    double mean = 0.0;
    for (float v : x)
        mean += v;
    mean /= static_cast<double>(x.size());
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < x.size(); ++i)
        a[i] = static_cast<double>(x[i]) - mean;
    Fft(a);
    double total = 0.0, above = 0.0;
    for (std::size_t k = 1; k <= n / 2; ++k) {
        const double e = std::norm(a[k]);
        total += e;
        if (static_cast<double>(k) * sampleRate / static_cast<double>(n) > frequencyHz)
            above += e;
    }
    return total > 0.0 ? above / total : 0.0;
}

namespace {

constexpr double kLobe = 8.0; // bins either side that belong to one component

// The Blackman-Harris spectrum of the longest power-of-two stretch at the start of x; empty
// when x is too short to tell components apart.
std::vector<std::complex<double>> WindowedSpectrum(std::span<const float> x)
{
    std::size_t n = 1;
    // Rounds down, where EnergyFractionAbove rounds up: 1000 samples use the first 512 and ignore
    // the rest, so no padding disturbs the window.
    while (2 * n <= x.size())
        n <<= 1;
    if (n < 64)
        return {};
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        // The window's own gain is not divided out, so these powers are only meaningful as ratios
        // within one spectrum.
        const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        a[i] = w * static_cast<double>(x[i]);
    }
    Fft(a);
    return a;
}

bool IsHarmonic(double f, double frequencyHz, double binHz)
{
    // Compares with the nearest multiple only; h >= 1 keeps the region around 0 Hz out. With 10 Hz
    // bins and a 1000 Hz tone, 2050 Hz passes and 2090 Hz does not. The tone must exceed 16 bins,
    // or neighbouring harmonics' ranges meet and nothing between them is left to count.
    const double h = std::round(f / frequencyHz);
    return h >= 1.0 && std::fabs(f - h * frequencyHz) <= kLobe * binHz;
}

} // namespace

double AliasToSignalDb(std::span<const float> x, double frequencyHz, double sampleRate)
{
    const auto a = WindowedSpectrum(x);
    if (a.empty())
        return 0.0;
    const std::size_t n = a.size();
    const double binHz = sampleRate / static_cast<double>(n);
    double harmonics = 0.0, rest = 0.0;
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double f = static_cast<double>(k) * binHz;
        if (f <= kLobe * binHz)
            continue; // DC
        (IsHarmonic(f, frequencyHz, binHz) ? harmonics : rest) += std::norm(a[k]);
    }
    // These are powers, so the factor is 10, not the 20 of ToDb. The floors keep the ratio finite
    // when either side is empty.
    return 10.0 * std::log10(std::max(rest, 1e-300) / std::max(harmonics, 1e-300));
}

double ThdPlusNoiseDb(std::span<const float> x, double frequencyHz, double sampleRate)
{
    const auto a = WindowedSpectrum(x);
    if (a.empty())
        return 0.0;
    const std::size_t n = a.size();
    const double binHz = sampleRate / static_cast<double>(n);
    double tone = 0.0, rest = 0.0;
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double f = static_cast<double>(k) * binHz;
        if (f <= kLobe * binHz)
            continue; // DC
        (std::fabs(f - frequencyHz) <= kLobe * binHz ? tone : rest) += std::norm(a[k]);
    }
    return 10.0 * std::log10(std::max(rest, 1e-300) / std::max(tone, 1e-300));
}

double StrongestLineBesidesHarmonicsDb(std::span<const float> x, double frequencyHz, double loHz, double hiHz,
                                       double sampleRate)
{
    const auto a = WindowedSpectrum(x);
    if (a.empty())
        return 0.0;
    const std::size_t n = a.size();
    const double binHz = sampleRate / static_cast<double>(n);
    double fundamental = 0.0, strongest = 0.0;
    for (std::size_t k = 1; k <= n / 2; ++k) {
        const double f = static_cast<double>(k) * binHz;
        const double power = std::norm(a[k]);
        // Tested first so that the tone's own bins never compete as a stray line, even when they
        // lie between loHz and hiHz. DC is not skipped in this loop; loHz has to keep an offset's
        // leakage out.
        if (std::fabs(f - frequencyHz) <= kLobe * binHz)
            fundamental = std::max(fundamental, power);
        else if (f >= loHz && f <= hiHz && !IsHarmonic(f, frequencyHz, binHz))
            strongest = std::max(strongest, power);
    }
    return 10.0 * std::log10(std::max(strongest, 1e-300) / std::max(fundamental, 1e-300));
}

double GainDbAt(const BlockProcessor& process, double frequencyHz, double amplitude, double sampleRate,
                double settleSeconds, double measureSeconds)
{
    const int settle = static_cast<int>(settleSeconds * sampleRate) / 128 * 128;
    // Measure over a whole number of periods where possible, so the single-bin reading is exact.
    const double period = sampleRate / frequencyHz;
    int measure = static_cast<int>(measureSeconds * sampleRate);
    // At 441 Hz and 44100 Hz a period is 100 samples, so half a second (22050) holds 220 whole
    // periods and measure becomes 22000. A period longer than measureSeconds stretches the window
    // to one full period.
    const int periods = std::max(1, static_cast<int>(measure / period));
    measure = static_cast<int>(std::lround(periods * period));
    const int total = settle + measure;
    auto signal = Sine(frequencyHz, amplitude, total + 128, sampleRate);
    auto out = RenderInBlocks(signal, 128, process);
    std::span<const float> tail(out.data() + settle, static_cast<size_t>(measure));
    return ToDb(AmplitudeAt(tail, frequencyHz, sampleRate) / amplitude);
}

double EstimatePitchHz(std::span<const float> x, double minHz, double maxHz, double sampleRate)
{
    // At least 2, because the peak test below also reads lag - 1.
    const int minLag = std::max(2, static_cast<int>(sampleRate / maxHz));
    const int maxLag = std::min(static_cast<int>(x.size() / 2), static_cast<int>(sampleRate / minHz) + 1);
    if (maxLag <= minLag + 1)
        return 0.0;
    // Lags up to maxLag + 1 are read (for the parabolic refinement), so the window ends there.
    const size_t window = x.size() - static_cast<size_t>(maxLag) - 1;
    auto corr = [&](int lag) {
        double s = 0.0, e0 = 0.0, e1 = 0.0;
        for (size_t i = 0; i < window; ++i) {
            s += static_cast<double>(x[i]) * x[i + static_cast<size_t>(lag)];
            e0 += static_cast<double>(x[i]) * x[i];
            e1 += static_cast<double>(x[i + static_cast<size_t>(lag)]) * x[i + static_cast<size_t>(lag)];
        }
        // Dividing by the energy of both stretches keeps the result within -1 to 1, so lags
        // compare fairly when the level drifts.
        return s / std::sqrt(std::max(e0 * e1, 1e-30));
    };
    std::vector<double> c(static_cast<size_t>(maxLag + 2), 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1 && lag < static_cast<int>(c.size()); ++lag)
        c[static_cast<size_t>(lag)] = corr(lag);
    // The first lag whose correlation comes within 3 % of the best one avoids octave errors.
    double best = -1.0;
    for (int lag = minLag; lag <= maxLag; ++lag)
        best = std::max(best, c[static_cast<size_t>(lag)]);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        const double v = c[static_cast<size_t>(lag)];
        // A period of 100 samples also matches at 200 and 300, so the largest value alone could
        // pick a multiple. Requiring a local peak keeps the slope leading up to it from being
        // taken.
        if (v >= 0.97 * best && v >= c[static_cast<size_t>(lag - 1)] && v >= c[static_cast<size_t>(lag + 1)]) {
            const double a = c[static_cast<size_t>(lag - 1)], b = v, d = c[static_cast<size_t>(lag + 1)];
            const double denom = a - 2.0 * b + d;
            // Vertex of the parabola through the three points: 0.90, 1.00, 0.94 gives a shift of
            // 0.125, so lag 100 becomes 100.125 and the pitch 440.45 Hz rather than 441.
            const double shift = denom != 0.0 ? 0.5 * (a - d) / denom : 0.0;
            return sampleRate / (lag + shift);
        }
    }
    return 0.0;
}

double DominantFrequencyHz(std::span<const float> x, double minHz, double maxHz, double sampleRate)
{
    // Half the spacing the signal's length can resolve, so a peak cannot slip between probes; one
    // second gives 0.5 Hz, a tenth gives 5 Hz.
    const double coarseStep = std::max(0.5, sampleRate / static_cast<double>(x.size()) / 2.0);
    double bestF = minHz, bestA = -1.0;
    for (double f = minHz; f <= maxHz; f += coarseStep) {
        const double a = AmplitudeAt(x, f, sampleRate);
        if (a > bestA) {
            bestA = a;
            bestF = f;
        }
    }
    // Each pass searches one previous step either side with a step four times finer. The upper
    // limit follows bestF as it improves, and the result may end slightly outside minHz to maxHz.
    for (double step = coarseStep / 4.0; step > 0.001; step /= 4.0) {
        for (double f = bestF - 4.0 * step; f <= bestF + 4.0 * step; f += step) {
            const double a = AmplitudeAt(x, f, sampleRate);
            if (a > bestA) {
                bestA = a;
                bestF = f;
            }
        }
    }
    return bestF;
}

} // namespace TestSupport
