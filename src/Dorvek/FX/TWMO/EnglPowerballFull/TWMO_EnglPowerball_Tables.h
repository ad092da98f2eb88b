#pragma once
// The amp's circuit tables: the pre-amp and power-amp curves and the tone-stack terms.

#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::EnglPowerball {

namespace PreAmpClippers {
constexpr unsigned kShortPoints = 1201, kLongPoints = 1001;
constexpr float kShortMin = -7.0f, kShortMax = 9.0f, kLongMin = -7.0f, kLongMax = 13.0f;
extern const std::array<float, kShortPoints> gcClip1Table;
extern const std::array<float, kLongPoints> gcClip2Table;
extern const std::array<float, kShortPoints> gcClip3Table;
extern const std::array<float, kLongPoints> gcClip4Table;
extern const std::array<float, kLongPoints> gcClip6Table;
} // namespace PreAmpClippers

namespace VOutClipper {
constexpr unsigned kPoints = 926;
constexpr float kRange = 1.85f;
constexpr float kPeak = 33.624f;
extern const std::array<float, kPoints> pTable5;
} // namespace VOutClipper

// Columns B1 B2 B3 A0 A1 A2 A3 of each tone stack; powers of (bass, mid, treble).
using Term = AmpCommon::StackTerm<3, 7>;
extern const Term kCh1Style0[15];
extern const Term kCh1Style1[15];
extern const Term kCh2Style0[15];
extern const Term kCh2Style1[15];

} // namespace Vorn::Dorvek::FX::TWMO::EnglPowerball
