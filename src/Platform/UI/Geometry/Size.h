#pragma once
// A width and height in points.

namespace Platform::UI {

struct Size {
    float width = 0, height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace Platform::UI
