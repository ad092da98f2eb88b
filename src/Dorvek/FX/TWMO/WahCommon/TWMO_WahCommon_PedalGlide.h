#pragma once
// The wahs' pedal glide: a pedal move reaches the filters spread over one block, so a
// jump of the pedal never clicks. While the applied position differs from the target, every
// sample j of the block gets its own position applied + j·(target - applied)/n; afterwards
// the target is the applied position.

namespace Vorn::Dorvek::FX::TWMO::WahCommon {

// Calls visit(j, position) for each sample of the block and returns true while gliding;
// returns false (calling nothing) when the pedal stands still.
template <class Visit>
bool GlidePedal(float& applied, float target, int n, Visit&& visit) noexcept
{
    if (target == applied || n <= 0)
        return false;
    const float step = (target - applied) / static_cast<float>(n);
    for (int j = 0; j < n; ++j)
        visit(j, applied + static_cast<float>(j) * step);
    applied = target;
    return true;
}

// A biquad coefficient set (b0, b1, b2, a1, a2) and a first-order set (b0, b1, a1).
struct BiquadSet {
    float b[3];
    float a[2];
};
struct FirstOrderSet {
    float b[2];
    float a[1];
};

} // namespace Vorn::Dorvek::FX::TWMO::WahCommon
