#pragma once
// A colour: red, green, blue and alpha from 0 to 1, not premultiplied.

#include <cstdint>

namespace Platform::UI {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    friend bool operator==(const Color&, const Color&) = default;

    static Color rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
    static Color white(float w, float a = 1) { return {w, w, w, a}; }
    static Color clear() { return {}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// One stored pixel, 8 bits per component, premultiplied by its alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

} // namespace Platform::UI
