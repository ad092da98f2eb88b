#pragma once
// Builds a waveshaper or gain-shape table on a uniform grid from a few anchor rows, by
// monotone cubic (Fritsch-Carlson) interpolation: the curve passes through every anchor,
// never overshoots between two of them, and is flat wherever two neighbouring anchors are
// equal. Used where a curve is known by its telling rows, size and domain only.
//
// Tables are built once (function-local statics of each model), never on the audio path.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

struct Anchor {
    double x;
    double y;
};

// Fills out[0..n-1] with the curve sampled at xMin + (xMax - xMin)·i/(n - 1). Anchors are in
// strictly ascending x; outside the first and last anchor the table holds their values.
void FillMonotone(std::span<const Anchor> anchors, double xMin, double xMax, std::span<float> out);

// The anchors of an odd-symmetric curve from those of its positive half (x > 0): the
// mirrored rows, the origin, then the given rows.
std::vector<Anchor> OddSymmetric(std::span<const Anchor> positiveHalf);

// Grid position i of n points over xMin..xMax, for writing anchors that sit on grid points.
constexpr double GridX(int i, int n, double xMin, double xMax)
{
    return xMin + (xMax - xMin) * static_cast<double>(i) / static_cast<double>(n - 1);
}

template <std::size_t N>
std::array<float, N> MonotoneTable(std::span<const Anchor> anchors, double xMin, double xMax)
{
    std::array<float, N> table{};
    FillMonotone(anchors, xMin, xMax, table);
    return table;
}

template <std::size_t N>
std::array<float, N> MonotoneTable(std::initializer_list<Anchor> anchors, double xMin, double xMax)
{
    return MonotoneTable<N>(std::span<const Anchor>(anchors.begin(), anchors.size()), xMin, xMax);
}

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
