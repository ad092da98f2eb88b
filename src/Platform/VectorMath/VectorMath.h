#pragma once
// Vector math used by the DSP code: a strided dot product, four-lane helpers and
// 16-byte aligned allocation. SSE2 where the compiler offers it, plain loops elsewhere; the
// contiguous dot product runs the kernel set chosen at start (VectorKernels.h).

#include <cstddef>

#if defined(__SSE2__) || defined(__x86_64__)
#include <emmintrin.h>
#define TONEWELL_SSE2 1
#endif

namespace Platform {

// C = sum over n of A[n*strideA] * B[n*strideB]; a length of 0 gives 0.
void vDSP_dotpr(const float* a, long strideA, const float* b, long strideB, float* result,
                unsigned long length) noexcept;

// 16-byte aligned heap memory (for the four-lane stages); free with AlignedFree.
void* AlignedAlloc(std::size_t bytes) noexcept;
void AlignedFree(void* p) noexcept;

// Four float lanes. Loads and stores are unaligned, so any float pointer will do.
struct Float4 {
#ifdef TONEWELL_SSE2
    __m128 v;
#else
    float v[4];
#endif
};

#ifdef TONEWELL_SSE2
inline Float4 Load4(const float* p) noexcept { return {_mm_loadu_ps(p)}; }
inline void Store4(float* p, Float4 x) noexcept { _mm_storeu_ps(p, x.v); }
inline Float4 Splat4(float s) noexcept { return {_mm_set1_ps(s)}; }
// Lanes in memory order: lane 0 = a … lane 3 = d.
inline Float4 Set4(float a, float b, float c, float d) noexcept { return {_mm_setr_ps(a, b, c, d)}; }
inline Float4 Add4(Float4 a, Float4 b) noexcept { return {_mm_add_ps(a.v, b.v)}; }
inline Float4 Sub4(Float4 a, Float4 b) noexcept { return {_mm_sub_ps(a.v, b.v)}; }
inline Float4 Mul4(Float4 a, Float4 b) noexcept { return {_mm_mul_ps(a.v, b.v)}; }
inline Float4 Min4(Float4 a, Float4 b) noexcept { return {_mm_min_ps(a.v, b.v)}; }
inline Float4 Max4(Float4 a, Float4 b) noexcept { return {_mm_max_ps(a.v, b.v)}; }
// a*b + c
inline Float4 MulAdd4(Float4 a, Float4 b, Float4 c) noexcept { return {_mm_add_ps(_mm_mul_ps(a.v, b.v), c.v)}; }
inline float Lane4(Float4 x, int i) noexcept
{
    alignas(16) float t[4];
    _mm_store_ps(t, x.v);
    return t[i & 3];
}
#else
inline Float4 Load4(const float* p) noexcept { return {{p[0], p[1], p[2], p[3]}}; }
inline void Store4(float* p, Float4 x) noexcept
{
    for (int i = 0; i < 4; ++i)
        p[i] = x.v[i];
}
inline Float4 Splat4(float s) noexcept { return {{s, s, s, s}}; }
inline Float4 Set4(float a, float b, float c, float d) noexcept { return {{a, b, c, d}}; }
#define TONEWELL_LANES(op)                                                                                             \
    Float4 r;                                                                                                          \
    for (int i = 0; i < 4; ++i)                                                                                        \
        r.v[i] = op;                                                                                                   \
    return r
inline Float4 Add4(Float4 a, Float4 b) noexcept { TONEWELL_LANES(a.v[i] + b.v[i]); }
inline Float4 Sub4(Float4 a, Float4 b) noexcept { TONEWELL_LANES(a.v[i] - b.v[i]); }
inline Float4 Mul4(Float4 a, Float4 b) noexcept { TONEWELL_LANES(a.v[i] * b.v[i]); }
inline Float4 Min4(Float4 a, Float4 b) noexcept { TONEWELL_LANES(a.v[i] < b.v[i] ? a.v[i] : b.v[i]); }
inline Float4 Max4(Float4 a, Float4 b) noexcept { TONEWELL_LANES(a.v[i] > b.v[i] ? a.v[i] : b.v[i]); }
inline Float4 MulAdd4(Float4 a, Float4 b, Float4 c) noexcept { TONEWELL_LANES(a.v[i] * b.v[i] + c.v[i]); }
#undef TONEWELL_LANES
inline float Lane4(Float4 x, int i) noexcept { return x.v[i & 3]; }
#endif

// Min4 and Max4 return their second operand when either is NaN (the SSE rule, kept by the
// plain loops too). Clamp4 puts x second, so a NaN sample passes through the clip.
inline Float4 Clamp4(Float4 x, Float4 lo, Float4 hi) noexcept { return Max4(lo, Min4(hi, x)); }

} // namespace Platform
