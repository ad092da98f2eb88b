#pragma once
// Polyphase half-band low-pass filters for doubling and halving the sample rate around a
// waveshaper. Each is two chains of first-order all-pass sections running at the low rate
// (an elliptic half-band: its zeros sit on the unit circle and its poles inside, so it is
// minimum phase and delays the pass band by little more than a sample at the low rate).

namespace Vorn::Dorvek::TK::Filter {

// The all-pass coefficients of an elliptic half-band of `count` sections (odd order
// 2·count + 1) whose transition band spans `transition` of the high rate either side of a
// quarter of it (0 < transition < 0.5). Sections 0, 2, 4... belong to the first branch,
// 1, 3, 5... to the second. Not for the render thread (it evaluates series).
void DesignHalfBand(double transition, int count, float* coefficients) noexcept;

// One chain of first-order all-pass sections (a + z^-1)/(1 + a·z^-1) at the low rate.
template <int Sections>
struct AllPassChain {
    float a[Sections] = {};
    float x1[Sections] = {};
    float y1[Sections] = {};

    float Process(float v) noexcept
    {
        // Unrolled, so a copy of the chain lives in registers through a block.
#pragma GCC unroll 8
        for (int i = 0; i < Sections; ++i) {
            // Written so the recursion waits on one multiply and one subtract per sample.
            const float y = a[i] * v + x1[i] - a[i] * y1[i];
            x1[i] = v;
            y1[i] = y;
            v = y;
        }
        return v;
    }
    void Reset() noexcept { Settle(0.0f); }
    // The state a constant input v leaves (every section passes DC unchanged).
    void Settle(float v) noexcept
    {
        for (int i = 0; i < Sections; ++i)
            x1[i] = y1[i] = v;
    }
};

// A half-band of Coefficients all-pass sections (see DesignHalfBand), used to double the
// rate (each low-rate sample gives the even and the odd high-rate sample) and to halve it
// again.
template <int Coefficients>
class HalfBand {
public:
    static constexpr int kCoefficients = Coefficients;

    void SetCoefficients(const float* coefficients) noexcept
    {
        for (int i = 0; i < Coefficients; ++i)
            (i % 2 == 0 ? even_.a : odd_.a)[i / 2] = coefficients[i];
    }
    void Reset() noexcept { Settle(0.0f); }
    // As if the input had been v forever.
    void Settle(float v) noexcept
    {
        even_.Settle(v);
        odd_.Settle(v);
    }
    // One low-rate sample to two high-rate ones, unity gain in the pass band.
    void Upsample(float x, float& first, float& second) noexcept
    {
        first = even_.Process(x);
        second = odd_.Process(x);
    }
    // Two high-rate samples, in time order, to one low-rate sample.
    float Downsample(float first, float second) noexcept { return 0.5f * (even_.Process(second) + odd_.Process(first)); }

    // n low-rate samples to 2·n high-rate ones, and back. Each loop carries only the
    // filters' own recursions from sample to sample, on copies the buffers cannot alias.
    void UpsampleBlock(const float* in, float* out, int n) noexcept
    {
        AllPassChain<(Coefficients + 1) / 2> even = even_;
        AllPassChain<Coefficients / 2> odd = odd_;
        for (int i = 0; i < n; ++i) {
            out[2 * i] = even.Process(in[i]);
            out[2 * i + 1] = odd.Process(in[i]);
        }
        even_ = even;
        odd_ = odd;
    }
    void DownsampleBlock(const float* in, float* out, int n) noexcept
    {
        AllPassChain<(Coefficients + 1) / 2> even = even_;
        AllPassChain<Coefficients / 2> odd = odd_;
        for (int i = 0; i < n; ++i)
            out[i] = 0.5f * (even.Process(in[2 * i + 1]) + odd.Process(in[2 * i]));
        even_ = even;
        odd_ = odd;
    }

private:
    AllPassChain<(Coefficients + 1) / 2> even_;
    AllPassChain<Coefficients / 2> odd_;
};

} // namespace Vorn::Dorvek::TK::Filter
