/*
 * Builds the table on the first call and gives later callers the same static storage.
 */
#include "Dorvek/FX/TWMO/StompKit/LfoShapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::StompKit {

const float* RaisedCosineCycle() noexcept
{
    static const std::array<float, kRaisedCosinePoints> table = [] {
        std::array<float, kRaisedCosinePoints> t{};
        // Dividing by points − 1 closes the cycle: i = 16 gives 1, i = 32 returns to 0.
        for (unsigned i = 0; i < kRaisedCosinePoints; ++i)
            t[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kRaisedCosinePoints - 1)));
        return t;
    }();
    return table.data();
}

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
