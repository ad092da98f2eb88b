#include "Dorvek/TK/Filter/TK_DirectForm.h"

#include "Platform/VectorMath/VectorKernels.h"

#include <cstddef>

namespace Vorn::Dorvek::TK::Filter::Impl {

namespace {

// Only the feedback is fused: it is the chain each sample waits on, and the feed-forward
// sum, rounded term by term, cancels exactly where the design makes it (a DC blocker held
// at a constant gives exactly 0).
template <int N, bool Fused>
[[gnu::always_inline]] inline void Recursion(const float* b, const float* a, float* xState, float* yState,
                                             const float* in, float* out, int n) noexcept
{
    // Local copies: out may alias nothing here, so the coefficients stay in registers.
    constexpr std::size_t order = N;
    float bl[order + 1], al[order], x[order], y[order];
    bl[0] = b[0];
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) {
        bl[k + 1] = b[k + 1];
        al[k] = a[k];
        x[k] = xState[k];
        y[k] = yState[k];
    }
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i) {
        const float xi = in[i];
        float acc = bl[0] * xi;
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
            acc += bl[k + 1] * x[k];
#pragma GCC unroll 4
        for (int k = N - 1; k >= 0; --k)
            acc = Fused ? __builtin_fmaf(-al[k], y[k], acc) : acc - al[k] * y[k];
#pragma GCC unroll 4
        for (int k = N - 1; k > 0; --k) {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        }
        x[0] = xi;
        y[0] = acc;
        out[i] = acc;
    }
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) {
        xState[k] = x[k];
        yState[k] = y[k];
    }
}

template <int N>
void Baseline(const float* b, const float* a, float* x, float* y, const float* in, float* out, int n) noexcept
{
    Recursion<N, false>(b, a, x, y, in, out, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Contraction off: the compiler would otherwise fuse the feed-forward sum as well.
template <int N>
__attribute__((target("avx2,fma"), optimize("fp-contract=off"))) void
Fused(const float* b, const float* a, float* x, float* y, const float* in, float* out, int n) noexcept
{
    Recursion<N, true>(b, a, x, y, in, out, n);
}
#define TONEWELL_HAS_FUSED_DIRECT_FORM 1
#endif

} // namespace

template <int N>
DirectFormFn BaselineDirectForm() noexcept
{
    return &Baseline<N>;
}

template <int N>
DirectFormFn FusedDirectForm() noexcept
{
#ifdef TONEWELL_HAS_FUSED_DIRECT_FORM
    return Platform::Avx2Kernels() ? &Fused<N> : nullptr;
#else
    return nullptr;
#endif
}

template <int N>
DirectFormFn ActiveDirectForm() noexcept
{
    static const DirectFormFn active = [] {
        const DirectFormFn fused = FusedDirectForm<N>();
        return fused && &Platform::ActiveKernels() == Platform::Avx2Kernels() ? fused : BaselineDirectForm<N>();
    }();
    return active;
}

template DirectFormFn BaselineDirectForm<1>() noexcept;
template DirectFormFn BaselineDirectForm<2>() noexcept;
template DirectFormFn BaselineDirectForm<3>() noexcept;
template DirectFormFn BaselineDirectForm<4>() noexcept;
template DirectFormFn FusedDirectForm<1>() noexcept;
template DirectFormFn FusedDirectForm<2>() noexcept;
template DirectFormFn FusedDirectForm<3>() noexcept;
template DirectFormFn FusedDirectForm<4>() noexcept;
template DirectFormFn ActiveDirectForm<1>() noexcept;
template DirectFormFn ActiveDirectForm<2>() noexcept;
template DirectFormFn ActiveDirectForm<3>() noexcept;
template DirectFormFn ActiveDirectForm<4>() noexcept;

} // namespace Vorn::Dorvek::TK::Filter::Impl
