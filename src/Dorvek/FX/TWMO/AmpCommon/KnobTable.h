#pragma once
// Knob tables of the table-driven gain sections: 999 entries for the knob positions
// 0.001, 0.002, ..., 0.999, known by their telling rows at 0.001, 0.25, 0.5, 0.75 and
// 0.999. The entries are positive and span many decades (a gain rises from practically 0),
// so they are filled by monotone interpolation of the logarithm: between two rows a value
// moves geometrically and never overshoots either row.
//
// A knob curve reads such a table at the raw knob value: linear interpolation inside
// 0.001..0.999, the end entry held outside.

#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

constexpr unsigned kKnobTablePoints = 999;
constexpr float kKnobTableMin = 0.001f;
constexpr float kKnobTableMax = 0.999f;

using KnobTable = std::array<float, kKnobTablePoints>;
// The rows at 0.001, 0.25, 0.5, 0.75 and 0.999.
using KnobRows = std::array<double, 5>;

KnobTable MakeKnobTable(const KnobRows& rows);
void InitializeKnobCurve(TK::LinearInterpCurve& curve, const KnobTable& table);

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
