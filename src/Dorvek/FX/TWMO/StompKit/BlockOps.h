#pragma once
// Gain, clip and mix steps that the stomps run over whole blocks, four samples at a time.
// Blocks are multiples of four frames, so no tail loop is needed.

#include "Platform/VectorMath/VectorMath.h"

namespace Vorn::Dorvek::FX::TWMO::StompKit {

// out = in · g
inline void Scale(const float* in, float* out, int n, float g) noexcept
{
    const Platform::Float4 gain = Platform::Splat4(g);
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(out + i, Platform::Mul4(Platform::Load4(in + i), gain));
}

// out = clip(in · g, lo, hi); a NaN sample passes the clip unchanged.
inline void ScaleClip(const float* in, float* out, int n, float g, float lo, float hi) noexcept
{
    const Platform::Float4 gain = Platform::Splat4(g);
    const Platform::Float4 low = Platform::Splat4(lo);
    const Platform::Float4 high = Platform::Splat4(hi);
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(out + i, Platform::Clamp4(Platform::Mul4(Platform::Load4(in + i), gain), low, high));
}

// out = a·x + b·y
inline void Mix(const float* x, float a, const float* y, float b, float* out, int n) noexcept
{
    const Platform::Float4 ga = Platform::Splat4(a);
    const Platform::Float4 gb = Platform::Splat4(b);
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(out + i, Platform::MulAdd4(Platform::Load4(x + i), ga,
                                                    Platform::Mul4(Platform::Load4(y + i), gb)));
}

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
