#include "Dorvek/TK/Filter/TK_DirectForm.h"

#include "Platform/VectorMath/VectorKernels.h"

#include <cstddef>

namespace Vorn::Dorvek::TK::Filter::Impl {

namespace {

// Only the feedback is fused: it is the chain each sample waits on, and the feed-forward
// sum, rounded term by term, cancels exactly where the design makes it (a DC blocker held
// at a constant gives exactly 0).
template <int N, bool Fused>
[[gnu::always_inline]] inline float Step(const float* b, const float* a, float* x, float* y, float xi) noexcept
{
    float acc = b[0] * xi;
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k)
        acc += b[k + 1] * x[k];
#pragma GCC unroll 4
    for (int k = N - 1; k >= 0; --k)
        acc = Fused ? __builtin_fmaf(-a[k], y[k], acc) : acc - a[k] * y[k];
#pragma GCC unroll 4
    for (int k = N - 1; k > 0; --k) {
        x[k] = x[k - 1];
        y[k] = y[k - 1];
    }
    x[0] = xi;
    y[0] = acc;
    return acc;
}

// Count sections one after another, sample by sample: each section does the arithmetic it
// would do alone, so the result is bit for bit that of running them over the block in turn,
// but the sections' recursions overlap instead of each waiting on its own chain in turn.
template <int N, int Count, bool Fused>
[[gnu::always_inline]] inline void Series(const float* b, const float* a, float* xState, float* yState, const float* in,
                                          float* out, int n) noexcept
{
    // Local copies: out may alias nothing here, so the coefficients stay in registers.
    constexpr std::size_t taps = N + 1, order = N, count = Count;
    float bl[count * taps], al[count * order], x[count * order], y[count * order];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < count * taps; ++k)
        bl[k] = b[k];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < count * order; ++k) {
        al[k] = a[k];
        x[k] = xState[k];
        y[k] = yState[k];
    }
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i) {
        float v = in[i];
#pragma GCC unroll 8
        for (std::size_t s = 0; s < count; ++s)
            v = Step<N, Fused>(bl + s * taps, al + s * order, x + s * order, y + s * order, v);
        out[i] = v;
    }
#pragma GCC unroll 8
    for (std::size_t k = 0; k < count * order; ++k) {
        xState[k] = x[k];
        yState[k] = y[k];
    }
}

template <int N, int Count>
void Baseline(const float* b, const float* a, float* x, float* y, const float* in, float* out, int n) noexcept
{
    Series<N, Count, false>(b, a, x, y, in, out, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Contraction off: the compiler would otherwise fuse the feed-forward sum as well.
template <int N, int Count>
__attribute__((target("avx2,fma"), optimize("fp-contract=off"))) void
Fused(const float* b, const float* a, float* x, float* y, const float* in, float* out, int n) noexcept
{
    Series<N, Count, true>(b, a, x, y, in, out, n);
}
#define TONEWELL_HAS_FUSED_DIRECT_FORM 1
#endif

} // namespace

template <int N, int Count>
DirectFormFn BaselineDirectForm() noexcept
{
    return &Baseline<N, Count>;
}

template <int N, int Count>
DirectFormFn FusedDirectForm() noexcept
{
#ifdef TONEWELL_HAS_FUSED_DIRECT_FORM
    return Platform::Avx2Kernels() ? &Fused<N, Count> : nullptr;
#else
    return nullptr;
#endif
}

template <int N, int Count>
DirectFormFn ActiveDirectForm() noexcept
{
    static const DirectFormFn active = [] {
        const DirectFormFn fused = FusedDirectForm<N, Count>();
        return fused && &Platform::ActiveKernels() == Platform::Avx2Kernels() ? fused : BaselineDirectForm<N, Count>();
    }();
    return active;
}

#define TONEWELL_DIRECT_FORM(N, Count)                                                                                 \
    template DirectFormFn BaselineDirectForm<N, Count>() noexcept;                                                     \
    template DirectFormFn FusedDirectForm<N, Count>() noexcept;                                                        \
    template DirectFormFn ActiveDirectForm<N, Count>() noexcept;
TONEWELL_DIRECT_FORM(1, 1)
TONEWELL_DIRECT_FORM(2, 1)
TONEWELL_DIRECT_FORM(3, 1)
TONEWELL_DIRECT_FORM(4, 1)
TONEWELL_DIRECT_FORM(1, 2)
TONEWELL_DIRECT_FORM(1, 3)
TONEWELL_DIRECT_FORM(1, 4)
TONEWELL_DIRECT_FORM(1, 5)
TONEWELL_DIRECT_FORM(2, 2)
TONEWELL_DIRECT_FORM(2, 3)
#undef TONEWELL_DIRECT_FORM

} // namespace Vorn::Dorvek::TK::Filter::Impl
