#pragma once
// Reads the delay a modulated line applies, sample by sample, off its output: a ramp
// from 0 to 1 over the whole signal goes in, and since linear interpolation of a straight
// line is exact, the output (divided by the wet path's gain) tells where the line read.
// The first samples, read before the ramp reached the line, are left out (NaN). The
// reading is good to about frames·6e-8 samples (the float spacing near 1).

#include "Support/Signals.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace DelayTrace {

inline std::vector<float> Ramp(int frames)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        x[static_cast<size_t>(i)] = static_cast<float>(static_cast<double>(i) / frames);
    return x;
}

// Delay in samples at each output sample; maxDelay bounds the read span.
inline std::vector<double> FromOutput(std::span<const float> out, double wetGain, int maxDelay)
{
    const double frames = static_cast<double>(out.size());
    std::vector<double> d(out.size(), std::numeric_limits<double>::quiet_NaN());
    for (size_t i = static_cast<size_t>(maxDelay) + 2; i < out.size(); ++i)
        d[i] = static_cast<double>(i) - out[i] / wetGain * frames;
    return d;
}

// Frequency of a periodic trace from its upward crossings of the mean, leading NaN
// samples skipped. A crossing counts once the trace has been a tenth of its swing below
// the mean, so the reading's noise cannot add crossings where the trace moves slowly.
inline double FrequencyHz(const std::vector<double>& trace, double sampleRate = TestSupport::kSampleRate)
{
    double sum = 0.0, lo = 1e300, hi = -1e300;
    int count = 0;
    for (double v : trace)
        if (!std::isnan(v)) {
            sum += v;
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
            ++count;
        }
    const double mean = sum / count, band = 0.1 * (hi - lo);
    std::vector<double> crossings;
    bool armed = false;
    for (size_t i = 1; i < trace.size(); ++i) {
        const double v = trace[i], previous = trace[i - 1];
        if (std::isnan(v) || std::isnan(previous))
            continue;
        if (v < mean - band)
            armed = true;
        if (armed && previous < mean && v >= mean) {
            crossings.push_back(static_cast<double>(i) - 1.0 + (mean - previous) / (v - previous));
            armed = false;
        }
    }
    if (crossings.size() < 2)
        return 0.0;
    return sampleRate * static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings.front());
}

// Largest change of the delay from one sample to the next.
inline double LargestStep(const std::vector<double>& trace)
{
    double largest = 0.0;
    for (size_t i = 1; i < trace.size(); ++i)
        if (!std::isnan(trace[i]) && !std::isnan(trace[i - 1]))
            largest = std::fmax(largest, std::fabs(trace[i] - trace[i - 1]));
    return largest;
}

} // namespace DelayTrace
