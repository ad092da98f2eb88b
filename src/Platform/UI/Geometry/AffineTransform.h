#pragma once
// A 2-D affine transform in the phone's convention: a point (x, y) maps to
// (a x + c y + tx, b x + d y + ty); concat(t) applies this transform first, then t.

#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Rect.h"

#include <optional>

namespace Platform::UI {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn clockwise on screen (y grows downwards).
    static AffineTransform rotation(float radians);

    bool isIdentity() const { return *this == AffineTransform{}; }
    AffineTransform concat(const AffineTransform& then) const;
    std::optional<AffineTransform> inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

} // namespace Platform::UI
