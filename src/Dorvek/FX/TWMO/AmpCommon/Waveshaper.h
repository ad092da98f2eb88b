#pragma once
// The amp models' waveshapers: a table of the model's source unit read with linear
// interpolation on a uniform grid, flat beyond either end of its domain.

#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

inline void InitializeFlatCurve(TK::LinearInterpCurve& curve, std::span<const float> table, float xMin, float xMax)
{
    curve.Initialize(table.data(), static_cast<unsigned>(table.size()), xMin, xMax, 0.0f, 0.0f);
}

// The odd extension of a table over 0 … xMax (f(−x) = −f(x)) as one curve over −xMax …
// xMax, continued past both ends along slopeAbove: the same function as the table read
// through its own curve either side of zero, laid out whole for anti-aliased means (see
// TK::ShapeWithCurveMeans). Not for the render thread (it allocates).
inline void InitializeOddCurve(TK::LinearInterpCurve& curve, std::span<const float> table, float xMax, float slopeAbove)
{
    const std::size_t n = table.size();
    std::vector<float> y(2 * n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        y[n - 1 + i] = table[i];
        y[n - 1 - i] = -table[i];
    }
    curve.Initialize(y.data(), static_cast<unsigned>(y.size()), -xMax, xMax, slopeAbove, slopeAbove);
}

// Makes a curve that passes through the origin give exactly 0 for 0. The float grid can put
// the point before x = 0 a hair away from it, which would turn silence into a tiny offset;
// that point's value is moved by as little (a few ulp of the curve's slope) to cancel it.
// Call after Initialize with the same domain.
inline void PinOrigin(TK::LinearInterpCurve& curve, float xMin, float xMax)
{
    if (!(xMin < 0.0f && xMax > 0.0f) || curve.Size() < 2)
        return;
    // The cell the lookup picks for 0, found the way the lookup finds it.
    const float scale = static_cast<float>(curve.Size() - 1) / (xMax - xMin);
    const unsigned i = std::min(static_cast<unsigned>((0.0f - xMin) * scale), curve.Size() - 1);
    TK::LinearInterpCurve::Point& p = curve.Points()[i];
    p.y = p.slope * p.x;
    curve.Integrate();
}

inline void ShapeBlock(const TK::LinearInterpCurve& curve, const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = curve.Lookup(in[i]);
}

inline void ShapeBlock(const TK::LinearInterpCurve& curve, float* io, int n) noexcept { ShapeBlock(curve, io, io, n); }

// The curve through a shaper that runs it oversampled when anti-aliasing is on.
inline void ShapeBlock(TK::OversampledShaper& shaper, const TK::LinearInterpCurve& curve, float* io, int n) noexcept
{
    shaper.Process(io, n, curve);
}

// A hard clip to [lo, hi] through a shaper. NaN passes. Anti-aliased, the clip holds the
// bounds at the high rate and the way down rings past them on sharp edges, by at most
// TK::OversampledShaper::RingGain() times the bounds' half-width about their middle.
inline void ClampBlock(TK::OversampledShaper& shaper, float* io, int n, float lo, float hi) noexcept
{
    shaper.Process(io, n, TK::HardClip{lo, hi});
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
