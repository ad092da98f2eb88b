#pragma once
// The soft, odd-symmetric output curve that three clean combos share: 67 points over
// -1..1, slope about 1.18 around 0, reaching ±1 at the ends.

#include <array>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

constexpr unsigned kCleanComboClipperPoints = 67;

const std::array<float, kCleanComboClipperPoints>& CleanComboClipperTable();

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
