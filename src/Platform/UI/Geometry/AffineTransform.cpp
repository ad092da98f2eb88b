/*
 * Implements the matrix work behind the transform: building rotations, chaining, inverting, and
 * mapping rectangles to their bounding boxes.
 */
#include "Platform/UI/Geometry/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

AffineTransform AffineTransform::rotation(float radians)
{
    // Quarter turns are exact, so rotated bounds stay whole numbers.
    const double turns = radians / (M_PI / 2.0);
    if (std::abs(turns - std::round(turns)) < 1e-6) {
        static constexpr float kCos[] = {1, 0, -1, 0};
        static constexpr float kSin[] = {0, 1, 0, -1};
        // The remainder of a negative number is negative in C++, so 4 is added before the second
        // one: a turn of -1 gives 3, with cosine 0 and sine -1.
        const int q = ((static_cast<int>(std::lround(turns)) % 4) + 4) % 4;
        return {kCos[q], kSin[q], -kSin[q], kCos[q], 0, 0};
    }
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

// Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while moving first takes it
// to 26.
AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

std::optional<AffineTransform> AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    // A determinant this near zero means the plane is flattened to a line or point, which cannot
    // be undone.
    if (std::abs(det) < 1e-12f)
        return std::nullopt;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return AffineTransform{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed because a rotation can make any of them the extreme one: a
    // quarter turn takes (0, 0, 10, 20) to (-20, 0, 20, 10).
    const Point corners[] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                             apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace Platform::UI
