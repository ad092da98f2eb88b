/*
 * Sends contiguous dot products to the active kernel set, sums strided ones in a plain loop, and
 * wraps aligned allocation.
 */
#include "Platform/VectorMath/VectorMath.h"
#include "Platform/VectorMath/VectorKernels.h"

#include <cstdlib>

namespace Platform {

void vDSP_dotpr(const float* a, long strideA, const float* b, long strideB, float* result,
                unsigned long length) noexcept
{
    if (length == 0) {
        *result = 0.0f;
        return;
    }
    if (strideA == 1 && strideB == 1) {
        *result = ActiveKernels().dot(a, b, length);
        return;
    }
    float sum = 0.0f;
    // The index is made signed before multiplying so that a negative stride walks backwards: i = 2
    // with stride −1 reads a[−2].
    for (unsigned long i = 0; i < length; ++i)
        sum += a[static_cast<long>(i) * strideA] * b[static_cast<long>(i) * strideB];
    *result = sum;
}

void* AlignedAlloc(std::size_t bytes) noexcept
{
    // aligned_alloc expects a multiple of the alignment: 20 bytes become 32, and 0 becomes 16.
    const std::size_t rounded = (bytes + 15u) & ~static_cast<std::size_t>(15u);
    return std::aligned_alloc(16, rounded == 0 ? 16 : rounded);
}

void AlignedFree(void* p) noexcept { std::free(p); }

} // namespace Platform
