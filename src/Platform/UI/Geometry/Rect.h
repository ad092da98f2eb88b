/*
 * Keeps origin and size as they were given and works out the edges on demand, so a negative width
 * still has its left edge below its right. Intersections, unions and insets are built from those
 * edges, while offsetBy moves the stored origin and leaves the size's signs alone.
 */
#pragma once
// A rectangle in points: origin and size. Methods treat a negative size as its standardised
// rectangle, as the phone's geometry functions do.

#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Size.h"

#include <algorithm>

namespace Platform::UI {

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin{x, y}, size{width, height} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    // Compares the stored numbers: (10, 0, -10, 5) and (0, 0, 10, 5) cover the same area yet are
    // unequal.
    friend bool operator==(const Rect&, const Rect&) = default;

    float minX() const { return std::min(origin.x, origin.x + size.width); }
    float minY() const { return std::min(origin.y, origin.y + size.height); }
    float maxX() const { return std::max(origin.x, origin.x + size.width); }
    float maxY() const { return std::max(origin.y, origin.y + size.height); }
    float width() const { return maxX() - minX(); }
    float height() const { return maxY() - minY(); }
    float midX() const { return (minX() + maxX()) * 0.5f; }
    float midY() const { return (minY() + maxY()) * 0.5f; }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }

    // Half-open: the right and bottom edges are outside.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Rectangles that merely share an edge do not intersect.
    bool intersects(const Rect& r) const { return !intersection(r).isEmpty(); }
    Rect intersection(const Rect& r) const
    {
        const float x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        const float x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // Without this, a gap would give a negative size, which the other methods would read as a
        // real rectangle.
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect unionWith(const Rect& r) const
    {
        // An empty rectangle adds nothing, so its position does not stretch the union.
        if (isEmpty())
            return r;
        if (r.isEmpty())
            return *this;
        const float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
    }
    Rect offsetBy(float dx, float dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // Nothing stops at zero: a width of 10 from 0, inset by 6, becomes -2 from 6, which reads as 4
    // to 6.
    Rect insetBy(float dx, float dy) const { return {minX() + dx, minY() + dy, width() - 2 * dx, height() - 2 * dy}; }
    Rect insetBy(const EdgeInsets& e) const
    {
        return {minX() + e.left, minY() + e.top, width() - e.left - e.right, height() - e.top - e.bottom};
    }
};

} // namespace Platform::UI
