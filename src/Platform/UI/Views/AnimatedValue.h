#pragma once
// The view properties that animate and the values they take.

#include "Platform/UI/Geometry/AffineTransform.h"
#include "Platform/UI/Geometry/Rect.h"

#include <variant>

namespace Platform::UI {

enum class AnimatedProperty { Center, Bounds, Transform, Alpha };

using AnimatedValue = std::variant<float, Point, Rect, AffineTransform>;

// The value a fraction t of the way from one to the other (both of the same kind).
AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, float t);

enum class AnimationCurve { Linear, EaseIn, EaseOut, EaseInOut };
float applyCurve(AnimationCurve curve, float t);

} // namespace Platform::UI
