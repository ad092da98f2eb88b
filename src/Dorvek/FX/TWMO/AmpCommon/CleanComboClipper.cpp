/*
 * Builds the shared output curve on first use from six positive rows, mirrored into thirteen
 * anchors, and returns a reference to that same table on later calls.
 */
#include "Dorvek/FX/TWMO/AmpCommon/CleanComboClipper.h"

#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

const std::array<float, kCleanComboClipperPoints>& CleanComboClipperTable()
{
    constexpr int n = kCleanComboClipperPoints;
    // Index 33 is x = 0, so index 36 is -1 + 72/66, about 0.0909. Each row sits on a table point.
    auto at = [](int i) { return GridX(i, n, -1.0, 1.0); };
    // Rows of the positive half at grid points 36, 44, 52, 60, 64 and 66.
    static const Anchor half[] = {{at(36), 0.107194}, {at(44), 0.390253}, {at(52), 0.648063},
                                  {at(60), 0.870959}, {at(64), 0.96491},  {1.0, 1.0}};
    static const std::array<float, kCleanComboClipperPoints> scTable =
        MonotoneTable<kCleanComboClipperPoints>(OddSymmetric(half), -1.0, 1.0);
    return scTable;
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
