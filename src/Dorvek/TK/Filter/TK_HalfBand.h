#pragma once
// Polyphase half-band low-pass filters for doubling and halving the sample rate around a
// waveshaper. Each is two chains of first-order all-pass sections running at the low rate
// (an elliptic half-band: its zeros sit on the unit circle and its poles inside, so it is
// minimum phase and delays the pass band by little more than a sample at the low rate).
//
// The block loops are built for the baseline and for AVX2 with FMA (each section's
// recursion then waits on one fused multiply-add); the set in use follows the vector
// kernels' choice (Platform/VectorMath/VectorKernels.h), so TONEWELL_BASELINE_SIMD=1 forces
// the baseline here too.

#include <cstddef>
#include <iterator>

namespace Vorn::Dorvek::TK::Filter {

// The all-pass coefficients of an elliptic half-band of `count` sections (odd order
// 2·count + 1) whose transition band spans `transition` of the high rate either side of a
// quarter of it (0 < transition < 0.5). Sections 0, 2, 4... belong to the first branch,
// 1, 3, 5... to the second. Not for the render thread (it evaluates series).
void DesignHalfBand(double transition, int count, float* coefficients) noexcept;

// One chain of first-order all-pass sections (a + z^-1)/(1 + a·z^-1) at the low rate.
template <std::size_t Sections>
struct AllPassChain {
    float a[Sections] = {};
    float x1[Sections] = {};
    float y1[Sections] = {};

    void Reset() noexcept { Settle(0.0f); }
    // The state a constant input v leaves (every section passes DC unchanged).
    void Settle(float v) noexcept
    {
        for (std::size_t i = 0; i < Sections; ++i)
            x1[i] = y1[i] = v;
    }
};

// A half-band of Coefficients all-pass sections (see DesignHalfBand), used to double the
// rate (each low-rate sample gives the even and the odd high-rate sample) and to halve it
// again. Made for 2 to 5 coefficients.
template <int Coefficients>
class HalfBand {
public:
    static constexpr int kCoefficients = Coefficients;
    using Even = AllPassChain<static_cast<std::size_t>(Coefficients + 1) / 2>;
    using Odd = AllPassChain<static_cast<std::size_t>(Coefficients) / 2>;

    void SetCoefficients(const float* coefficients) noexcept
    {
        for (std::size_t i = 0; i < std::size(even_.a); ++i)
            even_.a[i] = coefficients[2 * i];
        for (std::size_t i = 0; i < std::size(odd_.a); ++i)
            odd_.a[i] = coefficients[2 * i + 1];
    }
    void Reset() noexcept { Settle(0.0f); }
    // As if the input had been v forever.
    void Settle(float v) noexcept
    {
        even_.Settle(v);
        odd_.Settle(v);
    }

    // n low-rate samples to 2·n high-rate ones (unity gain in the pass band), and 2·n
    // high-rate ones, in time order, back to n.
    void UpsampleBlock(const float* in, float* out, int n) noexcept;
    void DownsampleBlock(const float* in, float* out, int n) noexcept;

private:
    Even even_;
    Odd odd_;
};

} // namespace Vorn::Dorvek::TK::Filter
