#include "Application/Sources/Daw/Gui/TimeLine/GridSnap.h"

#include <algorithm>
#include <cmath>

namespace GridSnap {

namespace {

// Rounded exactly as the walk over the steps rounds: in single precision, half to even.
bool spanHolds(long i, float sample, float step)
{
    const float lo = std::nearbyint(static_cast<float>(i) * step - step / 2.0f);
    const float hi = std::nearbyint(lo + step);
    return lo <= sample && sample < hi;
}

} // namespace

std::optional<float> snappedStep(float sample, float step, long steps)
{
    if (steps < 1 || !std::isfinite(sample) || !(step > 0.0f) || !std::isfinite(step))
        return std::nullopt;
    const double guess = std::floor((static_cast<double>(sample) + step / 2.0) / step);
    if (guess < -2.0 || guess > static_cast<double>(steps) + 1.0)
        return std::nullopt;
    const long centre = static_cast<long>(guess);
    // The first step that holds it wins, as in a walk from step 0.
    for (long i = std::max(0L, centre - 2); i <= std::min(steps - 1, centre + 2); ++i)
        if (spanHolds(i, sample, step))
            return static_cast<float>(i) * step;
    return std::nullopt;
}

} // namespace GridSnap
