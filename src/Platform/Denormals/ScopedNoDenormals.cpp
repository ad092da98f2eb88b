/*
 * Switches the SSE control register to treat denormals as zero, for a scope or for the rest of a
 * thread; on builds without SSE the functions do nothing.
 */
#include "Platform/Denormals/ScopedNoDenormals.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define TONEWELL_HAS_MXCSR 1
#endif

namespace Platform {

namespace {
#ifdef TONEWELL_HAS_MXCSR
constexpr unsigned int kFlushToZero = 0x8000;
constexpr unsigned int kDenormalsAreZero = 0x0040;
#endif
} // namespace

ScopedNoDenormals::ScopedNoDenormals() noexcept
{
#ifdef TONEWELL_HAS_MXCSR
    saved_ = _mm_getcsr();
    _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero);
#endif
}

ScopedNoDenormals::~ScopedNoDenormals()
{
#ifdef TONEWELL_HAS_MXCSR
    // Puts back the whole register, so nested scopes must end in reverse order.
    _mm_setcsr(saved_);
#endif
}

void DisableDenormalsForThisThread() noexcept
{
#ifdef TONEWELL_HAS_MXCSR
    _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
#endif
}

} // namespace Platform
