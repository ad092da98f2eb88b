#pragma once
// The hot vector loops, built twice on x86-64: for the baseline instruction set and for
// AVX2 with fused multiply-add. The set in use is chosen once per process from what the
// processor offers; TONEWELL_BASELINE_SIMD=1 in the environment forces the baseline, so a
// render can be compared with the one a machine without AVX2 makes. The two sets agree
// within float rounding, not bit for bit (fused multiply-add rounds once, and the sums are
// grouped differently).

namespace Platform {

struct VectorKernels {
    const char* name;
    // Σ a[i]·b[i] over n contiguous floats; n = 0 gives 0.
    float (*dot)(const float* a, const float* b, unsigned long n) noexcept;
    // out[i] = Σ_{k < taps} g[k]·x[i − k] for i < n: a direct convolution of n new samples
    // starting at x, which must have taps − 1 older samples before it. out must not
    // overlap x.
    void (*convolve)(const float* g, int taps, const float* x, float* out, int n) noexcept;
};

const VectorKernels& BaselineKernels() noexcept;
// The AVX2 and FMA set, or null when this processor (or this build) has none.
const VectorKernels* Avx2Kernels() noexcept;
// The set the DSP code uses.
const VectorKernels& ActiveKernels() noexcept;

} // namespace Platform
