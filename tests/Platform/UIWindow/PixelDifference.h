#pragma once
// How two captures of the same window differ: the pixels whose red, green or blue differ by
// more than one level, and the box around them, in pixels.

#include "Platform/UI/Drawing/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace UiWindowTest {

// Pixels whose red, green or blue differ by more than one level.
struct Difference {
    std::size_t count = 0, total = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Only the pixels inside [x0, x1) × [y0, y1) count when a box is given.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

inline Difference compare(const Platform::UI::Image& a, const Platform::UI::Image& b, PixelBox box = {})
{
    Difference d;
    EXPECT_EQ(a.pixelWidth(), b.pixelWidth());
    EXPECT_EQ(a.pixelHeight(), b.pixelHeight());
    for (int y = std::max(0, box.y0); y < std::min({a.pixelHeight(), b.pixelHeight(), box.y1}); ++y)
        for (int x = std::max(0, box.x0); x < std::min({a.pixelWidth(), b.pixelWidth(), box.x1}); ++x) {
            ++d.total;
            const Platform::UI::Pixel p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1) {
                ++d.count;
                d.minX = std::min(d.minX, x);
                d.minY = std::min(d.minY, y);
                d.maxX = std::max(d.maxX, x);
                d.maxY = std::max(d.maxY, y);
            }
        }
    return d;
}

} // namespace UiWindowTest
