#pragma once
// Four-point cubic Hermite (Catmull-Rom) interpolation between y0 and y1 at t in [0, 1),
// with the outer neighbours ym1 and y2. At t = 0 it returns y0 exactly.

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync {

inline float Hermite4(float ym1, float y0, float y1, float y2, float t) noexcept
{
    const float c1 = 0.5f * (y1 - ym1);
    const float c2 = ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2;
    const float c3 = 0.5f * (y2 - ym1) + 1.5f * (y0 - y1);
    return y0 + t * (c1 + t * (c2 + t * c3));
}

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync
