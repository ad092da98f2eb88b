/*
 * Holds a plain pair of coordinates that also serves as a vector, added and subtracted part by
 * part.
 */
#pragma once
// A position in points.

namespace Platform::UI {

struct Point {
    float x = 0, y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

} // namespace Platform::UI
