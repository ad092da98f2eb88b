#pragma once
// Gain, clamp and mix steps over whole blocks, four samples at a time, shared by the amps,
// the stomps and the chain. Blocks on the render path are multiples of four frames; the
// steps cover whole groups of four and leave any frames beyond the last group as they are
// (the chain's final clip relies on it for the odd block it is handed). A NaN sample
// passes every clamp unchanged.

#include "Platform/VectorMath/VectorMath.h"

namespace Platform {

// out = in·g
inline void ScaleBlock(const float* in, float* out, int n, float g) noexcept
{
    const Float4 gain = Splat4(g);
    for (int i = 0; i + 4 <= n; i += 4)
        Store4(out + i, Mul4(Load4(in + i), gain));
}

inline void ScaleBlock(float* io, int n, float g) noexcept { ScaleBlock(io, io, n, g); }

// io = clamp(io, lo, hi)
inline void ClampBlock(float* io, int n, float lo, float hi) noexcept
{
    const Float4 l = Splat4(lo), h = Splat4(hi);
    for (int i = 0; i + 4 <= n; i += 4)
        Store4(io + i, Clamp4(Load4(io + i), l, h));
}

// out = clamp(in·g, lo, hi)
inline void ScaleClampBlock(const float* in, float* out, int n, float g, float lo, float hi) noexcept
{
    const Float4 gain = Splat4(g), l = Splat4(lo), h = Splat4(hi);
    for (int i = 0; i + 4 <= n; i += 4)
        Store4(out + i, Clamp4(Mul4(Load4(in + i), gain), l, h));
}

// Positive samples times g, negative ones unchanged: max(x, 0)·g + min(x, 0).
inline void ScalePositiveBlock(float* io, int n, float g) noexcept
{
    const Float4 gain = Splat4(g), zero = Splat4(0.0f);
    for (int i = 0; i + 4 <= n; i += 4) {
        const Float4 x = Load4(io + i);
        Store4(io + i, MulAdd4(Max4(zero, x), gain, Min4(zero, x)));
    }
}

// sum += x
inline void AddBlock(float* sum, const float* x, int n) noexcept
{
    for (int i = 0; i + 4 <= n; i += 4)
        Store4(sum + i, Add4(Load4(sum + i), Load4(x + i)));
}

// out = a·x + b·y
inline void MixBlock(const float* x, float a, const float* y, float b, float* out, int n) noexcept
{
    const Float4 ga = Splat4(a), gb = Splat4(b);
    for (int i = 0; i + 4 <= n; i += 4)
        Store4(out + i, MulAdd4(Load4(x + i), ga, Mul4(Load4(y + i), gb)));
}

} // namespace Platform
