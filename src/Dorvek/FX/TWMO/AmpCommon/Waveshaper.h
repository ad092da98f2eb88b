#pragma once
// The amp models' waveshapers: a table of the model's source unit read with linear
// interpolation on a uniform grid, flat beyond either end of its domain.

#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

inline void InitializeFlatCurve(TK::LinearInterpCurve& curve, std::span<const float> table, float xMin, float xMax)
{
    curve.Initialize(table.data(), static_cast<unsigned>(table.size()), xMin, xMax, 0.0f, 0.0f);
}

inline void ShapeBlock(const TK::LinearInterpCurve& curve, const float* in, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = curve.Lookup(in[i]);
}

inline void ShapeBlock(const TK::LinearInterpCurve& curve, float* io, int n) noexcept { ShapeBlock(curve, io, io, n); }

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
