#pragma once
// One-cycle LFO waveforms shared by several modulation stomps, as tables for
// TK::LinearInterpCurve over a phase of −1..1.

namespace Vorn::Dorvek::FX::TWMO::StompKit {

// 33 points of 0.5 − 0.5·cos(2π·i/32): 0 at both ends, 1 in the middle.
constexpr unsigned kRaisedCosinePoints = 33;
const float* RaisedCosineCycle() noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
