#pragma once
// Polar coordinates as the drum screen's rings use them: angles in degrees from 3 o'clock,
// growing clockwise on screen (y grows downward), about a centre.

#include "Platform/UI/Geometry/Point.h"

#include <cmath>
#include <numbers>

namespace ArcGeometry {

inline constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

struct Polar {
    float degrees = 0; // 0 up to 360
    float radius = 0;
};

inline Platform::UI::Point polarPoint(Platform::UI::Point centre, float degrees, float radius)
{
    const float a = degrees / kDegrees;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// The point about the centre; the centre itself reads as angle 0, radius 0.
inline Polar readFromPolar(Platform::UI::Point centre, Platform::UI::Point point)
{
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    float degrees = std::atan2(dy, dx) * kDegrees;
    if (degrees < 0)
        degrees += 360;
    return {degrees, std::sqrt(dx * dx + dy * dy)};
}

} // namespace ArcGeometry
