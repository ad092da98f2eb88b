#pragma once
// The four-lane gain and clamp stages of the amp models. Blocks are multiples of four
// samples (the render path's convention), so the loops cover n/4 groups of four; a
// shorter tail, should one come, is finished one sample at a time.

#include "Platform/VectorMath/VectorMath.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

inline void ScaleBlock(const float* in, float* out, int n, float gain) noexcept
{
    const Platform::Float4 g = Platform::Splat4(gain);
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(out + i, Platform::Mul4(Platform::Load4(in + i), g));
    for (int i = n & ~3; i < n; ++i)
        out[i] = in[i] * gain;
}

inline void ScaleBlock(float* io, int n, float gain) noexcept { ScaleBlock(io, io, n, gain); }

// NaN passes through (see Clamp4).
inline void ClampBlock(float* io, int n, float lo, float hi) noexcept
{
    const Platform::Float4 l = Platform::Splat4(lo), h = Platform::Splat4(hi);
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(io + i, Platform::Clamp4(Platform::Load4(io + i), l, h));
    for (int i = n & ~3; i < n; ++i)
        io[i] = io[i] != io[i] ? io[i] : (io[i] < lo ? lo : (io[i] > hi ? hi : io[i]));
}

// Positive samples times gain, negative ones unchanged: max(x,0)·g + min(x,0); NaN passes.
inline void ScalePositiveBlock(float* io, int n, float gain) noexcept
{
    const Platform::Float4 g = Platform::Splat4(gain), zero = Platform::Splat4(0.0f);
    for (int i = 0; i + 4 <= n; i += 4) {
        const Platform::Float4 x = Platform::Load4(io + i);
        Platform::Store4(io + i, Platform::MulAdd4(Platform::Max4(zero, x), g, Platform::Min4(zero, x)));
    }
    for (int i = n & ~3; i < n; ++i)
        io[i] = io[i] > 0.0f ? io[i] * gain : io[i];
}

inline void AddBlock(float* sum, const float* x, int n) noexcept
{
    for (int i = 0; i + 4 <= n; i += 4)
        Platform::Store4(sum + i, Platform::Add4(Platform::Load4(sum + i), Platform::Load4(x + i)));
    for (int i = n & ~3; i < n; ++i)
        sum[i] += x[i];
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
