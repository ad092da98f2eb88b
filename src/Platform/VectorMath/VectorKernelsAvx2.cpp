/*
 * Computes dot products and convolutions eight floats at a time with fused multiply-add, and hands
 * the kernels out only once the processor has reported both features. Each kernel works through
 * ever smaller blocks until a scalar loop takes the rest, so lengths need no padding. Where the
 * set is null, ActiveKernels uses the baseline.
 */
#include "Platform/VectorMath/VectorKernels.h"

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TONEWELL_HAS_AVX2_KERNELS 1
#endif

namespace Platform {

#ifdef TONEWELL_HAS_AVX2_KERNELS
namespace {

// Compiles just the marked functions for AVX2 and FMA. They must not run before ProcessorHasAvx2
// has said yes, since an older processor would stop on an illegal instruction.
#define TONEWELL_AVX2 __attribute__((target("avx2,fma")))

// Folds eight lanes to four, then two, then one: lanes 0 to 7 end as ((0+4)+(2+6)) +
// ((1+5)+(3+7)).
TONEWELL_AVX2 float HorizontalSum(__m256 v) noexcept
{
    const __m128 quad = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    const __m128 pair = _mm_add_ps(quad, _mm_movehl_ps(quad, quad));
    return _mm_cvtss_f32(_mm_add_ss(pair, _mm_shuffle_ps(pair, pair, 1)));
}

TONEWELL_AVX2 float Dot(const float* a, const float* b, unsigned long n) noexcept
{
    // Four separate sums let multiply-adds overlap in the processor; with a single one, each step
    // would wait for the result before it.
    __m256 acc0 = _mm256_setzero_ps(), acc1 = _mm256_setzero_ps();
    __m256 acc2 = _mm256_setzero_ps(), acc3 = _mm256_setzero_ps();
    unsigned long i = 0;
    // For n = 45 this loop takes 32 elements, the next one 8, and the scalar loop the last 5.
    for (; i + 32 <= n; i += 32) {
        acc0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), acc0);
        acc1 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 8), _mm256_loadu_ps(b + i + 8), acc1);
        acc2 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 16), _mm256_loadu_ps(b + i + 16), acc2);
        acc3 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 24), _mm256_loadu_ps(b + i + 24), acc3);
    }
    for (; i + 8 <= n; i += 8)
        acc0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), acc0);
    float sum = HorizontalSum(_mm256_add_ps(_mm256_add_ps(acc0, acc1), _mm256_add_ps(acc2, acc3)));
    for (; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

// Groups of eight outputs share each tap: one broadcast tap meets Groups·8 history samples.
template <int Groups>
TONEWELL_AVX2 void ConvolveGroup(const float* g, int taps, const float* x, float* out) noexcept
{
    // Every loop over the groups unrolled, so the accumulators live in registers.
    __m256 acc[std::size_t{Groups}];
#pragma GCC unroll 8
    for (int j = 0; j < Groups; ++j)
        acc[j] = _mm256_setzero_ps();
#pragma GCC unroll 2
    for (int k = 0; k < taps; ++k) {
        const __m256 tap = _mm256_broadcast_ss(g + k);
        // Lane i of this window is x[i − k], so each further tap reaches one sample further back,
        // down to x[1 − taps] at the last.
        const float* p = x - k;
#pragma GCC unroll 8
        for (int j = 0; j < Groups; ++j)
            acc[j] = _mm256_fmadd_ps(tap, _mm256_loadu_ps(p + 8 * j), acc[j]);
    }
#pragma GCC unroll 8
    for (int j = 0; j < Groups; ++j)
        _mm256_storeu_ps(out + 8 * j, acc[j]);
}

// For n = 111 the blocks are 64, 32, 8 and 4 outputs, and the scalar loop makes the last 3. No
// step writes past out[n − 1], which is why the blocks shrink instead of overrunning.
TONEWELL_AVX2 void Convolve(const float* g, int taps, const float* x, float* out, int n) noexcept
{
    int i = 0;
    for (; i + 64 <= n; i += 64)
        ConvolveGroup<8>(g, taps, x + i, out + i);
    for (; i + 32 <= n; i += 32)
        ConvolveGroup<4>(g, taps, x + i, out + i);
    for (; i + 8 <= n; i += 8)
        ConvolveGroup<1>(g, taps, x + i, out + i);
    for (; i + 4 <= n; i += 4) {
        __m128 acc = _mm_setzero_ps();
        for (int k = 0; k < taps; ++k)
            acc = _mm_fmadd_ps(_mm_broadcast_ss(g + k), _mm_loadu_ps(x + i - k), acc);
        _mm_storeu_ps(out + i, acc);
    }
    for (; i < n; ++i) {
        float sum = 0.0f;
        for (int k = 0; k < taps; ++k)
            sum += g[k] * x[i - k];
        out[i] = sum;
    }
}

#undef TONEWELL_AVX2

bool ProcessorHasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

} // namespace
#endif

const VectorKernels* Avx2Kernels() noexcept
{
#ifdef TONEWELL_HAS_AVX2_KERNELS
    static constexpr VectorKernels kAvx2{"avx2", Dot, Convolve};
    static const bool available = ProcessorHasAvx2();
    return available ? &kAvx2 : nullptr;
#else
    return nullptr;
#endif
}

} // namespace Platform
