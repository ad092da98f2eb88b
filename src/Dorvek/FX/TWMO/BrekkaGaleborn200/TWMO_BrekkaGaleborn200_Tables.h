/*
 * Declares the constant data behind this amp's sound: clipping curves, knob tables for the gain
 * sections and tone-stack terms. Because they are extern, all users share one definition instead
 * of each including source holding its own copy. The two channels keep separate namespaces, so
 * equal names such as gcGainTable stay distinct.
 */
#pragma once
// The amp's circuit tables: the six curves, the gain sections' knob tables and the
// tone-stack terms.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200 {

namespace AmpClippers {
extern const std::array<float, 102> gcClip1Table;
extern const std::array<float, 102> gcClip2Table;
extern const std::array<float, 106> gcClip3Table;
extern const std::array<float, 105> gcClip4Table;
extern const std::array<float, 105> gcClip5Table;
// The bound 5 is part of the declared type, so the definition must have exactly five anchors.
extern const AmpCommon::Anchor kClip6Half[5];
extern const std::array<float, 105> gcClip6Table;
} // namespace AmpClippers

namespace Channel1::Sos1 {
// Three poles make this section third order; Channel2::Sos1 has two and is second order.
extern const AmpCommon::KnobTable gcGainTable;
extern const AmpCommon::KnobTable gcZ2Table;
extern const AmpCommon::KnobTable gcZ3Table;
extern const AmpCommon::KnobTable gcP1Table;
extern const AmpCommon::KnobTable gcP2Table;
extern const AmpCommon::KnobTable gcP3Table;
} // namespace Channel1::Sos1

namespace Channel1::Sos2 {
extern const AmpCommon::KnobTable gcGainTable;
extern const AmpCommon::KnobTable gcP1Table;
extern const AmpCommon::KnobTable gcP2Table;
} // namespace Channel1::Sos2

namespace Channel2::Sos1 {
extern const AmpCommon::KnobTable gcGainTable;
extern const AmpCommon::KnobTable gcZ2Table;
extern const AmpCommon::KnobTable gcP1Table;
extern const AmpCommon::KnobTable gcP2Table;
} // namespace Channel2::Sos1

namespace Channel2::Sos2 {
extern const AmpCommon::KnobTable gcGainTable;
extern const AmpCommon::KnobTable gcP1Table;
extern const AmpCommon::KnobTable gcP2Table;
} // namespace Channel2::Sos2

using ShapeTerm = AmpCommon::StackTerm<2, 7>;
// Each of the 19 terms holds two knob powers and seven coefficient columns.
extern const ShapeTerm kShapeStack[19];

using Term = AmpCommon::StackTerm<4, 7>;
extern const Term kChannel2Stack[34];

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200
