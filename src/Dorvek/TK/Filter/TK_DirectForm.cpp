#include "Dorvek/TK/Filter/TK_DirectForm.h"

#include "Platform/VectorMath/VectorKernels.h"

#include <cstddef>
#include <utility>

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

// Sections of the given orders one after another (b, a, x and y hold each one's arrays in
// turn), sample by sample.
template <bool Fused, int First, int... Rest>
[[gnu::always_inline]] inline float StepAll(const float* b, const float* a, float* x, float* y, float v) noexcept
{
    v = Step<First, Fused>(b, a, x, y, v);
    if constexpr (sizeof...(Rest) > 0)
        return StepAll<Fused, Rest...>(b + First + 1, a + First, x + First, y + First, v);
    else
        return v;
}

// Each section does the arithmetic it would do alone, so the result is bit for bit that of
// running them over the block in turn, but the sections' recursions overlap instead of each
// waiting on its own chain in turn.
template <bool Fused, int... Orders>
[[gnu::always_inline]] inline void Series(const float* b, const float* a, float* xState, float* yState, const float* in,
                                          float* out, int n) noexcept
{
    // Local copies: out may alias nothing here, so the coefficients stay in registers.
    constexpr std::size_t order = (std::size_t{Orders} + ...), taps = order + sizeof...(Orders);
    float bl[taps], al[order], x[order], y[order];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < taps; ++k)
        bl[k] = b[k];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < order; ++k) {
        al[k] = a[k];
        x[k] = xState[k];
        y[k] = yState[k];
    }
#pragma GCC unroll 4
    for (int i = 0; i < n; ++i)
        out[i] = StepAll<Fused, Orders...>(bl, al, x, y, in[i]);
#pragma GCC unroll 8
    for (std::size_t k = 0; k < order; ++k) {
        xState[k] = x[k];
        yState[k] = y[k];
    }
}

template <int... Orders>
void Baseline(const float* b, const float* a, float* x, float* y, const float* in, float* out, int n) noexcept
{
    Series<false, Orders...>(b, a, x, y, in, out, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Contraction off: the compiler would otherwise fuse the feed-forward sum as well.
template <int... Orders>
__attribute__((target("avx2,fma"), optimize("fp-contract=off"))) void
Fused(const float* b, const float* a, float* x, float* y, const float* in, float* out, int n) noexcept
{
    Series<true, Orders...>(b, a, x, y, in, out, n);
}
#define TONEWELL_HAS_FUSED_DIRECT_FORM 1
#endif

// Count sections of order N: the orders N, N, … N.
template <int N, int... I>
constexpr DirectFormFn BaselineRepeated(std::integer_sequence<int, I...>) noexcept
{
    return &Baseline<(0 * I + N)...>;
}

#ifdef TONEWELL_HAS_FUSED_DIRECT_FORM
template <int N, int... I>
constexpr DirectFormFn FusedRepeated(std::integer_sequence<int, I...>) noexcept
{
    return &Fused<(0 * I + N)...>;
}
#endif

DirectFormFn Choose(DirectFormFn fused, DirectFormFn baseline) noexcept
{
    return fused && &Platform::ActiveKernels() == Platform::Avx2Kernels() ? fused : baseline;
}

} // namespace

template <int N, int Count>
DirectFormFn BaselineDirectForm() noexcept
{
    return BaselineRepeated<N>(std::make_integer_sequence<int, Count>{});
}

template <int N, int Count>
DirectFormFn FusedDirectForm() noexcept
{
#ifdef TONEWELL_HAS_FUSED_DIRECT_FORM
    return Platform::Avx2Kernels() ? FusedRepeated<N>(std::make_integer_sequence<int, Count>{}) : nullptr;
#else
    return nullptr;
#endif
}

template <int N, int Count>
DirectFormFn ActiveDirectForm() noexcept
{
    static const DirectFormFn active = Choose(FusedDirectForm<N, Count>(), BaselineDirectForm<N, Count>());
    return active;
}

template <int... Orders>
DirectFormFn BaselineSeriesForm() noexcept
{
    return &Baseline<Orders...>;
}

template <int... Orders>
DirectFormFn FusedSeriesForm() noexcept
{
#ifdef TONEWELL_HAS_FUSED_DIRECT_FORM
    return Platform::Avx2Kernels() ? &Fused<Orders...> : nullptr;
#else
    return nullptr;
#endif
}

template <int... Orders>
DirectFormFn ActiveSeriesForm() noexcept
{
    static const DirectFormFn active = Choose(FusedSeriesForm<Orders...>(), BaselineSeriesForm<Orders...>());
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
template DirectFormFn BaselineSeriesForm<2, 1>() noexcept;
template DirectFormFn FusedSeriesForm<2, 1>() noexcept;
template DirectFormFn ActiveSeriesForm<2, 1>() noexcept;

} // namespace Vorn::Dorvek::TK::Filter::Impl
