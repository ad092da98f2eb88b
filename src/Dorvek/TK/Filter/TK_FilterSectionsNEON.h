#pragma once
// Four-lane twins of the filter sections: the same direct form I arithmetic, bit for bit,
// with coefficients and state in one 16-byte aligned heap block of 8·N + 2 floats. Every
// quantity sits in the even slot of a lane pair, x_k next to y_k and b_k next to a_k; odd
// slots stay 0. A freshly initialised twin has all coefficients 0 and outputs silence.
//
// Initialize allocates (call it from the owner's Initialize, never on the audio thread).
// A twin that was never initialised ignores coefficient and reset calls and processes to
// silence rather than touching a missing block.

#include <concepts>
#include <cstddef>

namespace Vorn::Dorvek::TK::Filter {

namespace Impl {

template <int N>
class TwinSection;
// A second-order twin then a first-order one over io, each one's Process in turn, bit for bit,
// in one pass.
void ProcessInSeries(TwinSection<2>& first, TwinSection<1>& second, float* io, int n) noexcept;

template <int N>
class TwinSection {
public:
    static constexpr int kOrder = N;
    static constexpr int kLength = 8 * N + 2;

    TwinSection() = default;
    ~TwinSection();
    TwinSection(const TwinSection&) = delete;
    TwinSection& operator=(const TwinSection&) = delete;

    void Initialize();
    void Deinitialize() noexcept;
    bool IsInitialized() const noexcept { return initialised_; }

    // Zeroes the state; the coefficients stay.
    void Reset() noexcept;
    // The state is all zeros (or there is none yet): silence in gives silence out.
    bool IsAtRest() const noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    void Process(float* io, int n) noexcept { Process(io, io, n); }
    // Each twin's Process over io in turn, bit for bit, in one pass (see RunDirectForm).
    template <std::size_t Count>
    static void ProcessInSeries(TwinSection* const (&twins)[Count], float* io, int n) noexcept;

    // The raw block (for inspection): state pairs first, then coefficient pairs and b0.
    const float* Block() const noexcept { return block_; }
    int BlockLength() const noexcept { return length_; }

protected:
    // b holds b0 … bN, a holds a1 … aN.
    void StoreCoeffs(const float* b, const float* a) noexcept;
    // Every x_k = v and every y_k = v·Σb/(1 + Σa): a constant v continues without a transient.
    void PresetSteadyState(float v) noexcept;

private:
    friend void ProcessInSeries(TwinSection<2>& first, TwinSection<1>& second, float* io, int n) noexcept;

    void Load(float* b, float* a, float* x, float* y) const noexcept;
    void Save(const float* x, const float* y) noexcept;

    // Order 4 keeps b0 ahead of its coefficient pairs; the lower orders keep it last.
    static constexpr int kPairs = N == 4 ? 4 * N + 2 : 4 * N;
    static constexpr int kB0 = N == 4 ? 4 * N : 8 * N;

    bool initialised_ = false;
    float* block_ = nullptr;
    int length_ = 0;
};

extern template class TwinSection<1>;
extern template class TwinSection<2>;
extern template class TwinSection<3>;
extern template class TwinSection<4>;

} // namespace Impl

class FilterOrder1_NEON : public Impl::TwinSection<1> {
public:
    void SetCoeffsZ(float b0, float b1, float a1) noexcept;
    using TwinSection::Reset;
    void Reset(float v) noexcept { PresetSteadyState(v); }
};

// Twins of one order one after another over io: each one's Process in turn, bit for bit, in
// one pass. Built for two to five first-order twins and two or three second-order ones: a
// longer run of second order no longer keeps its state in registers and is slower than one
// by one, so split it.
template <class Section, std::same_as<Section>... Rest>
void ProcessInSeries(float* io, int n, Section& first, Rest&... rest) noexcept
{
    using Twin = Impl::TwinSection<Section::kOrder>;
    Twin* const twins[] = {&first, &rest...};
    Twin::ProcessInSeries(twins, io, n);
}

// A second-order twin then a first-order one, the same way.
inline void ProcessInSeries(float* io, int n, Impl::TwinSection<2>& first, Impl::TwinSection<1>& second) noexcept
{
    Impl::ProcessInSeries(first, second, io, n);
}

class FilterOrder2_NEON : public Impl::TwinSection<2> {
public:
    void SetCoeffsZ(float b0, float b1, float b2, float a1, float a2) noexcept;
    using TwinSection::Reset;
    void Reset(float v) noexcept { PresetSteadyState(v); }
};

class FilterOrder3_NEON : public Impl::TwinSection<3> {
public:
    void SetCoeffsZ(float b0, float b1, float b2, float b3, float a1, float a2, float a3) noexcept;
};

class FilterOrder4_NEON : public Impl::TwinSection<4> {
public:
    void SetCoeffsZ(float b0, float b1, float b2, float b3, float b4, float a1, float a2, float a3, float a4) noexcept;
};

} // namespace Vorn::Dorvek::TK::Filter
