#include "Dorvek/FX/TWMO/StompTesting/Probes.h"

#include "Support/Measure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace StompTesting {

std::vector<double> EchoDelays(const std::function<void(float*, int)>& process, int clicks, int spacing, int minLag,
                               int maxLag, int block)
{
    std::vector<float> input(static_cast<size_t>(clicks * spacing + maxLag + 2), 0.0f);
    for (int k = 0; k < clicks; ++k)
        input[static_cast<size_t>(k * spacing)] = 1.0f;
    const auto out = TestSupport::RenderInBlocks(input, block, process);
    std::vector<double> delays;
    for (int k = 0; k < clicks; ++k) {
        const int t = k * spacing;
        int best = t + minLag;
        for (int i = t + minLag; i <= t + maxLag; ++i)
            if (std::fabs(out[static_cast<size_t>(i)]) > std::fabs(out[static_cast<size_t>(best)]))
                best = i;
        const double here = std::fabs(out[static_cast<size_t>(best)]);
        const double before = std::fabs(out[static_cast<size_t>(best - 1)]);
        const double after = std::fabs(out[static_cast<size_t>(best + 1)]);
        const int other = after >= before ? best + 1 : best - 1;
        const double weight = std::max(after, before);
        delays.push_back((best * here + other * weight) / (here + weight) - t);
    }
    return delays;
}

double MeanCrossingPeriod(std::span<const float> x, double level)
{
    long first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < level && x[i] >= level) {
            if (first < 0)
                first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++crossings;
        }
    }
    return crossings > 1 ? static_cast<double>(last - first) / (crossings - 1) : 0.0;
}

double ModulationRateHz(std::span<const double> trace, double traceRate, double minHz, double maxHz)
{
    double mean = 0.0;
    for (double v : trace)
        mean += v / static_cast<double>(trace.size());
    std::vector<float> centred;
    for (double v : trace)
        centred.push_back(static_cast<float>(v - mean));
    const double resolution = traceRate / static_cast<double>(centred.size());
    double best = minHz, bestAmplitude = -1.0;
    auto scan = [&](double from, double to, double step) {
        for (double hz = std::max(from, minHz); hz <= std::min(to, maxHz); hz += step) {
            const double a = TestSupport::AmplitudeAt(centred, hz, traceRate);
            if (a > bestAmplitude) {
                bestAmplitude = a;
                best = hz;
            }
        }
    };
    scan(minHz, maxHz, resolution / 4.0);
    for (double step = resolution / 16.0; step > resolution / 1000.0; step /= 4.0)
        scan(best - 4.0 * step, best + 4.0 * step, step);
    return best;
}

double ResonantPeakHz(std::span<const float> impulseResponse, double minHz, double maxHz, double fs)
{
    double bestHz = minHz, bestGain = -1.0;
    for (double hz = minHz; hz <= maxHz; hz += 5.0) {
        const double gain = TestSupport::AmplitudeAt(impulseResponse, hz, fs);
        if (gain > bestGain) {
            bestGain = gain;
            bestHz = hz;
        }
    }
    return bestHz;
}

} // namespace StompTesting
