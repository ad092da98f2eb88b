/*
 * Tabulates the cents curve once, in the constructor, and answers readings by interpolating in
 * that table.
 */
#include "Application/Sources/Pitchwise/PitchwiseCentsScale.h"

#include <array>
#include <cmath>

namespace Pitchwise {

CentsScale::CentsScale()
{
    std::array<float, kPoints> table{};
    for (unsigned k = 0; k < kPoints; ++k) {
        // Steps of 2.5 cents: k = 0 is -100 cents, 40 the middle, 80 is +100.
        const double x = -1.0 + 0.025 * k;
        const double a = std::abs(x);
        // Both branches give 0.5 at 10 cents, so the curve has no jump; 40 cents gives 0.5 + 0.25
        // * 2 = 1.
        const double y = a <= 0.1 ? 5.0 * x : std::copysign(0.5 + 0.25 * std::log2(a / 0.1), x);
        table[k] = static_cast<float>(y);
    }
    curve_.Initialize(table.data(), kPoints, -1.0f, 1.0f, 0.0f, 0.0f);
}

float CentsScale::curve(float cents) const
{
    if (!std::isfinite(cents))
        return 0.0f;
    return curve_.Lookup(cents / 100.0f);
}

} // namespace Pitchwise
