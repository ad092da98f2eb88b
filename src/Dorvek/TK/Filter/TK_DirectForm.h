#pragma once
// The one recursion every filter section runs: direct form I of order N,
//   y = b0·x + b1·x1 + … + bN·xN − aN·yN − … − a1·y1,
// the feedback terms taken oldest first so the newest output enters last: each sample then
// waits on the one before it for a single multiply and subtract (one fused multiply-add on
// processors with FMA), not the whole sum. b holds b0 … bN, a holds a1 … aN; the state
// arrays hold the newest value first (x[0] = x1, y[0] = y1) and are updated.
//
// Count sections of the same order can run in series in one pass (b, a, x and y then hold
// each section's arrays one after another): the same bits as each over the block in turn,
// in less time, since the sections' recursions overlap. Built for Count 1 to 5 of order 1,
// 1 to 3 of order 2 and 1 of the other orders.
//
// Built for the baseline and for AVX2 with FMA; the set in use follows the vector kernels'
// choice (Platform/VectorMath/VectorKernels.h), so TONEWELL_BASELINE_SIMD=1 forces it too.

namespace Vorn::Dorvek::TK::Filter::Impl {

using DirectFormFn = void (*)(const float* b, const float* a, float* x, float* y, const float* in, float* out,
                              int n) noexcept;

template <int N, int Count = 1>
DirectFormFn BaselineDirectForm() noexcept;
// Null when this processor (or this build) has no AVX2 and FMA.
template <int N, int Count = 1>
DirectFormFn FusedDirectForm() noexcept;
template <int N, int Count = 1>
DirectFormFn ActiveDirectForm() noexcept;

// Sections of the given orders one after another in one pass, b, a, x and y holding each
// one's arrays in turn: the same bits as each over the block in turn. Built for (2, 1).
template <int... Orders>
DirectFormFn BaselineSeriesForm() noexcept;
template <int... Orders>
DirectFormFn FusedSeriesForm() noexcept;
template <int... Orders>
DirectFormFn ActiveSeriesForm() noexcept;

template <int N, int Count = 1>
inline void RunDirectForm(const float* b, const float* a, float* x, float* y, const float* in, float* out,
                          int n) noexcept
{
    ActiveDirectForm<N, Count>()(b, a, x, y, in, out, n);
}

template <int... Orders>
inline void RunSeriesForm(const float* b, const float* a, float* x, float* y, const float* in, float* out,
                          int n) noexcept
{
    ActiveSeriesForm<Orders...>()(b, a, x, y, in, out, n);
}

} // namespace Vorn::Dorvek::TK::Filter::Impl
