/*
 * Blends two animated values of the same kind and shapes the progress of an animation. Points,
 * rectangles and transforms are blended one number at a time through the float mix.
 */
#include "Platform/UI/Views/AnimatedValue.h"

#include <algorithm>

namespace Platform::UI {

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }
Point mix(Point a, Point b, float t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t)}; }
Rect mix(const Rect& a, const Rect& b, float t)
{
    return {mix(a.origin.x, b.origin.x, t), mix(a.origin.y, b.origin.y, t), mix(a.size.width, b.size.width, t),
            mix(a.size.height, b.size.height, t)};
}
AffineTransform mix(const AffineTransform& a, const AffineTransform& b, float t)
{
    return {mix(a.a, b.a, t), mix(a.b, b.b, t),   mix(a.c, b.c, t),
            mix(a.d, b.d, t), mix(a.tx, b.tx, t), mix(a.ty, b.ty, t)};
}

} // namespace

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, float t)
{
    return std::visit(
        [&](const auto& a) -> AnimatedValue {
            using T = std::decay_t<decltype(a)>;
            // Null when the two values are of different kinds; the result is then the target at
            // once, whatever t is.
            const T* b = std::get_if<T>(&to);
            return b ? AnimatedValue(mix(a, *b, t)) : to;
        },
        from);
}

float applyCurve(AnimationCurve curve, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case AnimationCurve::Linear: return t;
    // Cubic: halfway in time gives 0.125 here and 0.875 for EaseOut, its mirror image.
    case AnimationCurve::EaseIn: return t * t * t;
    case AnimationCurve::EaseOut: return 1 - (1 - t) * (1 - t) * (1 - t);
    case AnimationCurve::EaseInOut: break;
    }
    // Two cubic halves that meet at 0.5: a t of 0.25 gives 0.0625 and 0.75 gives 0.9375.
    return t < 0.5f ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) / 2;
}

} // namespace Platform::UI
