#pragma once
// Where a master-effects control stands for a stored position: the position held to 0 to 1,
// and 0 for one that is not a number, so a damaged project never leaves a control off its
// scale.

#include <algorithm>
#include <cmath>

inline float masterControlPosition(float stored)
{
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 0.0f;
}
