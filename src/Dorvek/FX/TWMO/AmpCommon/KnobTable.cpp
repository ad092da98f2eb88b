/*
 * Turns five gain rows into a 999-entry table by interpolating their logarithms, and loads such
 * tables into a curve over the same knob range.
 */
#include "Dorvek/FX/TWMO/AmpCommon/KnobTable.h"

#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

KnobTable MakeKnobTable(const KnobRows& rows)
{
    static constexpr double kRowAt[5] = {0.001, 0.25, 0.5, 0.75, 0.999};
    std::array<Anchor, 5> anchors;
    // Every row must be above 0 for its logarithm to be finite.
    for (std::size_t k = 0; k < 5; ++k)
        anchors[k] = {kRowAt[k], std::log(rows[k])};
    KnobTable table;
    FillMonotone(anchors, kKnobTableMin, kKnobTableMax, table);
    // The trip through float logarithms can shift the rows slightly, so they are written back
    // below; 0.25 goes to index 250 - 1 = 249.
    for (float& v : table)
        v = static_cast<float>(std::exp(static_cast<double>(v)));
    // The telling rows themselves, exactly as given.
    for (std::size_t k = 0; k < 5; ++k)
        table[static_cast<std::size_t>(std::lround(kRowAt[k] * 1000.0)) - 1] = static_cast<float>(rows[k]);
    return table;
}

void InitializeKnobCurve(TK::LinearInterpCurve& curve, const KnobTable& table)
{
    curve.Initialize(table.data(), kKnobTablePoints, kKnobTableMin, kKnobTableMax, 0.0f, 0.0f);
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
