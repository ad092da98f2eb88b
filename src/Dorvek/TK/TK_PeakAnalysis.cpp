/*
 * Keeps the largest magnitude met so far; a NaN sample fails the comparison and is passed over.
 */
#include "Dorvek/TK/TK_PeakAnalysis.h"

#include <cmath>

namespace Vorn::Dorvek::TK {

float PeakAnalysis::BlockMax(const float* x, int n) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float a = std::fabs(x[i]);
        peak = a > peak ? a : peak;
    }
    return peak;
}

} // namespace Vorn::Dorvek::TK
