/*
 * Provides the same two kernels as the AVX2 set, built on the four-lane helpers, so they also
 * compile to plain loops where SSE2 is missing. This set is there on every processor, which lets
 * ActiveKernels fall back to it without a check.
 */
#include "Platform/VectorMath/VectorKernels.h"
#include "Platform/VectorMath/VectorMath.h"

#include <cstddef>

namespace Platform {

namespace {

// For n = 11 the two accumulators take 8 elements, four each, and the scalar loop adds the last 3.
// With n = 0 both loops are skipped and the zeroed lanes give 0.
float Dot(const float* a, const float* b, unsigned long n) noexcept
{
    Float4 acc0 = Splat4(0.0f), acc1 = Splat4(0.0f);
    unsigned long i = 0;
    for (; i + 8 <= n; i += 8) {
        acc0 = MulAdd4(Load4(a + i), Load4(b + i), acc0);
        acc1 = MulAdd4(Load4(a + i + 4), Load4(b + i + 4), acc1);
    }
    const Float4 acc = Add4(acc0, acc1);
    float sum = (Lane4(acc, 0) + Lane4(acc, 1)) + (Lane4(acc, 2) + Lane4(acc, 3));
    for (; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

// Groups of outputs share each tap: one broadcast tap meets Groups·4 history samples.
template <int Groups>
void ConvolveGroup(const float* g, int taps, const float* x, float* out) noexcept
{
    Float4 acc[std::size_t{Groups}];
    for (int j = 0; j < Groups; ++j)
        acc[j] = Splat4(0.0f);
    for (int k = 0; k < taps; ++k) {
        const Float4 tap = Splat4(g[k]);
        // Unaligned loads are needed here, as the window moves back by one float per tap.
        const float* p = x - k;
#pragma GCC unroll 4
        for (int j = 0; j < Groups; ++j)
            acc[j] = MulAdd4(tap, Load4(p + 4 * j), acc[j]);
    }
    for (int j = 0; j < Groups; ++j)
        Store4(out + 4 * j, acc[j]);
}

// For n = 23 the blocks give 16 and 4 outputs, and the scalar loop the last 3.
void Convolve(const float* g, int taps, const float* x, float* out, int n) noexcept
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
        ConvolveGroup<4>(g, taps, x + i, out + i);
    for (; i + 4 <= n; i += 4)
        ConvolveGroup<1>(g, taps, x + i, out + i);
    for (; i < n; ++i) {
        float sum = 0.0f;
        for (int k = 0; k < taps; ++k)
            sum += g[k] * x[i - k];
        out[i] = sum;
    }
}

} // namespace

const VectorKernels& BaselineKernels() noexcept
{
    static constexpr VectorKernels kBaseline{"baseline", Dot, Convolve};
    return kBaseline;
}

} // namespace Platform
