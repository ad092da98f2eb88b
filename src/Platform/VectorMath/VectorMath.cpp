#include "Platform/VectorMath/VectorMath.h"

#include <cstdlib>

namespace Platform {

void vDSP_dotpr(const float* a, long strideA, const float* b, long strideB, float* result, unsigned long length) noexcept
{
    if (length == 0) {
        *result = 0.0f;
        return;
    }
#ifdef TONEWELL_SSE2
    if (strideA == 1 && strideB == 1) {
        __m128 acc0 = _mm_setzero_ps();
        __m128 acc1 = _mm_setzero_ps();
        unsigned long i = 0;
        for (; i + 8 <= length; i += 8) {
            acc0 = _mm_add_ps(acc0, _mm_mul_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i)));
            acc1 = _mm_add_ps(acc1, _mm_mul_ps(_mm_loadu_ps(a + i + 4), _mm_loadu_ps(b + i + 4)));
        }
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, _mm_add_ps(acc0, acc1));
        float sum = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
        for (; i < length; ++i)
            sum += a[i] * b[i];
        *result = sum;
        return;
    }
#endif
    float sum = 0.0f;
    for (unsigned long i = 0; i < length; ++i)
        sum += a[static_cast<long>(i) * strideA] * b[static_cast<long>(i) * strideB];
    *result = sum;
}

void* AlignedAlloc(std::size_t bytes) noexcept
{
    const std::size_t rounded = (bytes + 15u) & ~static_cast<std::size_t>(15u);
    return std::aligned_alloc(16, rounded == 0 ? 16 : rounded);
}

void AlignedFree(void* p) noexcept
{
    std::free(p);
}

} // namespace Platform
