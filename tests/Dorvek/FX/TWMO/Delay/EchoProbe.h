#pragma once
// Where and how loud the repeats of a click come out of a delay, read off its output.

#include <cmath>
#include <span>

namespace EchoProbe {

// Index of the first sample at or after `from` whose magnitude exceeds `threshold`; -1 if none.
inline long FirstAbove(std::span<const float> y, long from, double threshold = 1e-6)
{
    for (long i = from; i < static_cast<long>(y.size()); ++i)
        if (std::fabs(y[static_cast<std::size_t>(i)]) > threshold)
            return i;
    return -1;
}

// Sum of the samples in [from, from + length): the DC content of one repeat.
inline double Sum(std::span<const float> y, long from, long length)
{
    double s = 0.0;
    for (long i = from; i < from + length && i < static_cast<long>(y.size()); ++i)
        s += y[static_cast<std::size_t>(i)];
    return s;
}

} // namespace EchoProbe
