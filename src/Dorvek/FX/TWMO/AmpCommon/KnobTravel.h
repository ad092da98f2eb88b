#pragma once
// What an amp's knob setter takes: the travel 0 to 1. A value beyond it plays as the
// nearest end and a NaN as the low end, so no preset, option or controller can drive a
// stage into overflow or fill a filter's history with NaN.

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

inline float KnobTravel(float x) noexcept { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
