/*
 * Picks the kernel set on the first call and keeps it, so later changes to the environment have no
 * effect.
 */
#include "Platform/VectorMath/VectorKernels.h"

#include <cstdlib>

namespace Platform {

const VectorKernels& ActiveKernels() noexcept
{
    static const VectorKernels& active = []() -> const VectorKernels& {
        const char* forced = std::getenv("TONEWELL_BASELINE_SIMD");
        // Unset, empty or starting with '0' does not force the baseline.
        const bool baseline = forced && forced[0] != '\0' && forced[0] != '0';
        const VectorKernels* avx2 = Avx2Kernels();
        return baseline || !avx2 ? BaselineKernels() : *avx2;
    }();
    return active;
}

} // namespace Platform
