#pragma once
// Block peak for meters and detectors.

namespace Vorn::Dorvek::TK {

struct PeakAnalysis {
    // The largest |x[i]| of the block; 0 for an empty block.
    static float BlockMax(const float* x, int n) noexcept;
};

} // namespace Vorn::Dorvek::TK
