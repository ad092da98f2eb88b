/*
 * Doubles or halves the sample rate with two parallel chains of first-order all-pass sections, and
 * computes the coefficients of those chains. Upsampling feeds each input to both chains and
 * interleaves their outputs; downsampling gives each chain one sample of a pair and averages the
 * results. The block loops exist once as templates and are built in a plain and, on x86-64, a
 * fused multiply-add variant, between which ActiveKernels picks on first use. DesignHalfBand is
 * independent of the loops: its results reach a filter through SetCoefficients.
 */
#include "Dorvek/TK/Filter/TK_HalfBand.h"

#include "Platform/VectorMath/VectorKernels.h"

#include <cmath>

namespace Vorn::Dorvek::TK::Filter {

namespace {

// Sums of the theta-function series of the elliptic design, to double precision.
double SeriesNumerator(double q, int order, int c) noexcept
{
    double sum = 0.0, term = 0.0, sign = 1.0;
    int i = 0;
    do {
        // The first term is sin(c·π/order), as q is raised to 0. The exponents 0, 2, 6, 12 grow
        // quadratically, so few terms matter when q is small; the cap of 64 bounds the loop in any
        // case.
        term = std::pow(q, static_cast<double>(i * (i + 1))) * std::sin((2 * i + 1) * c * M_PI / order) * sign;
        sum += term;
        sign = -sign;
        ++i;
    } while (std::fabs(term) > 1e-100 && i < 64);
    return sum;
}

double SeriesDenominator(double q, int order, int c) noexcept
{
    // Starts at i = 1 with a negative sign because the constant term is left to the caller, which
    // adds it as 0.5.
    double sum = 0.0, term = 0.0, sign = -1.0;
    int i = 1;
    do {
        term = std::pow(q, static_cast<double>(i * i)) * std::cos(2 * i * c * M_PI / order) * sign;
        sum += term;
        sign = -sign;
        ++i;
    } while (std::fabs(term) > 1e-100 && i < 64);
    return sum;
}

// One step of a chain: y = a·v + x1 − a·y1 per section, written so the recursion waits on
// one multiply and one subtract per sample (one fused multiply-add when Fused). The chain is
// a local copy, unrolled, so its state stays in registers through a block.
template <bool Fused, std::size_t S>
[[gnu::always_inline]] inline float Step(AllPassChain<S>& c, float v) noexcept
{
#pragma GCC unroll 4
    for (std::size_t i = 0; i < S; ++i) {
        // Both forms compute the same expression but round differently, so the two builds need not
        // agree to the last bit.
        const float y = Fused ? __builtin_fmaf(-c.a[i], c.y1[i], __builtin_fmaf(c.a[i], v, c.x1[i]))
                              : c.a[i] * v + c.x1[i] - c.a[i] * c.y1[i];
        // The input must be saved before v is overwritten with y, which is the next section's
        // input.
        c.x1[i] = v;
        c.y1[i] = y;
        v = y;
    }
    return v;
}

template <bool Fused, class Even, class Odd>
[[gnu::always_inline]] inline void Up(Even& evenState, Odd& oddState, const float* in, float* out, int n) noexcept
{
    Even even = evenState;
    Odd odd = oddState;
    for (int i = 0; i < n; ++i) {
        // out must not be the same buffer as in: out[0] is written before the odd chain has read
        // in[0].
        out[2 * i] = Step<Fused>(even, in[i]);
        out[2 * i + 1] = Step<Fused>(odd, in[i]);
    }
    evenState = even;
    oddState = odd;
}

template <bool Fused, class Even, class Odd>
[[gnu::always_inline]] inline void Down(Even& evenState, Odd& oddState, const float* in, float* out, int n) noexcept
{
    // The even chain takes the later sample of each pair and the odd chain the earlier one,
    // matching the one-sample offset between their outputs in Up. Both pass a constant unchanged,
    // so the factor 0.5 restores unity gain. Writing over the start of in works, since out[i]
    // never lies ahead of the samples already read.
    Even even = evenState;
    Odd odd = oddState;
    for (int i = 0; i < n; ++i)
        out[i] = 0.5f * (Step<Fused>(even, in[2 * i + 1]) + Step<Fused>(odd, in[2 * i]));
    evenState = even;
    oddState = odd;
}

template <class Even, class Odd>
struct Kernels {
    void (*up)(Even&, Odd&, const float*, float*, int) noexcept;
    void (*down)(Even&, Odd&, const float*, float*, int) noexcept;
};

template <class Even, class Odd>
void UpBaseline(Even& e, Odd& o, const float* in, float* out, int n) noexcept
{
    Up<false>(e, o, in, out, n);
}
template <class Even, class Odd>
void DownBaseline(Even& e, Odd& o, const float* in, float* out, int n) noexcept
{
    Down<false>(e, o, in, out, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The loop body is force-inlined here so that it is compiled for this target, where __builtin_fmaf
// becomes a single instruction.
template <class Even, class Odd>
__attribute__((target("avx2,fma"))) void UpFused(Even& e, Odd& o, const float* in, float* out, int n) noexcept
{
    Up<true>(e, o, in, out, n);
}
template <class Even, class Odd>
__attribute__((target("avx2,fma"))) void DownFused(Even& e, Odd& o, const float* in, float* out, int n) noexcept
{
    Down<true>(e, o, in, out, n);
}
#define TONEWELL_HAS_FUSED_HALF_BAND 1
#endif

template <class Even, class Odd>
const Kernels<Even, Odd>& ActiveKernels() noexcept
{
    // Chosen once per pair of chain types, on the first call; a later change of the platform's
    // kernel choice has no effect here.
    static const Kernels<Even, Odd> active = [] {
        Kernels<Even, Odd> k{&UpBaseline<Even, Odd>, &DownBaseline<Even, Odd>};
#ifdef TONEWELL_HAS_FUSED_HALF_BAND
        // Having an AVX2 set is not enough: it must also be the active one, so that a forced
        // baseline is respected.
        if (Platform::Avx2Kernels() && &Platform::ActiveKernels() == Platform::Avx2Kernels())
            k = {&UpFused<Even, Odd>, &DownFused<Even, Odd>};
#endif
        return k;
    }();
    return active;
}

} // namespace

template <int C>
void HalfBand<C>::UpsampleBlock(const float* in, float* out, int n) noexcept
{
    ActiveKernels<Even, Odd>().up(even_, odd_, in, out, n);
}

template <int C>
void HalfBand<C>::DownsampleBlock(const float* in, float* out, int n) noexcept
{
    ActiveKernels<Even, Odd>().down(even_, odd_, in, out, n);
}

// These are the only sizes that link, because the block methods are defined in this source file.
template class HalfBand<2>;
template class HalfBand<3>;
template class HalfBand<4>;
template class HalfBand<5>;

void DesignHalfBand(double transition, int count, float* coefficients) noexcept
{
    // Selectivity k of the elliptic prototype and its nome q.
    double k = std::tan((1.0 - 2.0 * transition) * M_PI / 4.0);
    // k must lie strictly between 0 and 1, as w2 is divided by it below. A transition of 0.25
    // gives tan(π/8)² ≈ 0.172 and, further down, q ≈ 0.00187.
    k *= k;
    const double root = std::pow(1.0 - k * k, 0.25);
    const double e = 0.5 * (1.0 - root) / (1.0 + root);
    const double e4 = e * e * e * e;
    const double q = e * (1.0 + e4 * (2.0 + e4 * (15.0 + 150.0 * e4)));
    const int order = 2 * count + 1;
    for (int index = 0; index < count; ++index) {
        const int c = index + 1;
        // The series are half of the usual theta functions; the common factor 2 cancels, which
        // leaves 0.5 as the constant term.
        const double w = SeriesNumerator(q, order, c) * std::pow(q, 0.25) / (SeriesDenominator(q, order, c) + 0.5);
        const double w2 = w * w;
        const double x = std::sqrt((1.0 - w2 * k) * (1.0 - w2 / k)) / (1.0 + w2);
        // An x between 0 and 1 maps to a coefficient between 0 and 1, which keeps the section's
        // pole at -a inside the unit circle. Transition 0.25 with count 2 yields about 0.138 and
        // 0.585.
        coefficients[index] = static_cast<float>((1.0 - x) / (1.0 + x));
    }
}

} // namespace Vorn::Dorvek::TK::Filter
