#pragma once
// Distances in from each edge, in points: top, left, bottom, right.

namespace Platform::UI {

struct EdgeInsets {
    float top = 0, left = 0, bottom = 0, right = 0;

    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
};

} // namespace Platform::UI
