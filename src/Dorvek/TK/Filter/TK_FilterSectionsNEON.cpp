/*
 * Keeps the coefficients and history of a filter section in one heap block and runs sample blocks
 * through it. Initialize must come first, then the coefficients, then Process, which unpacks the
 * block into local arrays, calls RunDirectForm and packs the history again. The series versions
 * unpack several sections side by side and run them in a single pass, falling back to one call per
 * section when one of them has no block. The classes derived for each order only put their
 * arguments into the array order that StoreCoeffs expects.
 */
#include "Dorvek/TK/Filter/TK_FilterSectionsNEON.h"

#include "Dorvek/TK/Filter/TK_DirectForm.h"
#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Vorn::Dorvek::TK::Filter {

namespace Impl {

template <int N>
TwinSection<N>::~TwinSection()
{
    Deinitialize();
}

template <int N>
void TwinSection<N>::Initialize()
{
    // Releasing first lets Initialize be called again without leaking the old block; the old
    // coefficients and history go with it.
    Deinitialize();
    block_ = static_cast<float*>(Platform::AlignedAlloc(sizeof(float) * kLength));
    // On failure the section stays uninitialised, with a null block and length 0, and the other
    // methods test that flag before they touch the block.
    if (!block_)
        return;
    std::memset(block_, 0, sizeof(float) * kLength);
    length_ = kLength;
    initialised_ = true;
}

template <int N>
void TwinSection<N>::Deinitialize() noexcept
{
    Platform::AlignedFree(block_);
    block_ = nullptr;
    length_ = 0;
    initialised_ = false;
}

template <int N>
void TwinSection<N>::Reset() noexcept
{
    // The history fills the first 4·N floats, so this stops short of the coefficients. For N = 2
    // it clears floats 0 to 7, and b1 sits at 8.
    if (initialised_)
        std::memset(block_, 0, sizeof(float) * 4 * N);
}

template <int N>
bool TwinSection<N>::IsAtRest() const noexcept
{
    // The comparison is exact: a tail that has decayed to a tiny non-zero value still counts as
    // activity, while negative zero counts as rest.
    return !initialised_ || std::all_of(block_, block_ + 4 * N, [](float v) { return v == 0.0f; });
}

template <int N>
void TwinSection<N>::StoreCoeffs(const float* b, const float* a) noexcept
{
    if (!initialised_)
        return;
    // For N = 2 this puts b0 at 16, b1 and a1 at 8 and 10, and b2 and a2 at 12 and 14. The history
    // is untouched, so coefficients can change between blocks.
    block_[kB0] = b[0];
    for (int k = 1; k <= N; ++k) {
        block_[kPairs + 4 * (k - 1)] = b[k];
        block_[kPairs + 4 * (k - 1) + 2] = a[k - 1];
    }
}

template <int N>
void TwinSection<N>::PresetSteadyState(float v) noexcept
{
    if (!initialised_)
        return;
    // The gain for a constant input comes from the stored coefficients, so they must be set before
    // the preset. With b = {0.1, 0.1} and a1 = -0.6 the sums are 0.2 and 0.4, hence y = 0.5·v; the
    // recursion confirms it: 0.2·v + 0.6·0.5·v = 0.5·v.
    double sumB = block_[kB0], sumA = 1.0;
    for (int k = 1; k <= N; ++k) {
        sumB += block_[kPairs + 4 * (k - 1)];
        sumA += block_[kPairs + 4 * (k - 1) + 2];
    }
    const float y = static_cast<float>(v * sumB / sumA);
    for (int k = 0; k < N; ++k) {
        block_[4 * k] = v;
        block_[4 * k + 2] = y;
    }
}

template <int N>
void TwinSection<N>::Process(const float* in, float* out, int n) noexcept
{
    // This has to precede the memset below, where a negative n cast to unsigned would become a
    // huge length.
    if (n <= 0)
        return;
    if (!initialised_) {
        std::memset(out, 0, sizeof(float) * static_cast<unsigned>(n));
        return;
    }
    // The lane pairs serve as storage only: one sample's recursion is a chain of scalar
    // operations, which a vector of pairs only lengthens.
    constexpr std::size_t order = N;
    float b[order + 1], a[order], x[order], y[order];
    Load(b, a, x, y);
    RunDirectForm<N>(b, a, x, y, in, out, n);
    Save(x, y);
}

template <int N>
template <std::size_t Count>
void TwinSection<N>::ProcessInSeries(TwinSection* const (&twins)[Count], float* io, int n) noexcept
{
    if (n <= 0)
        return;
    // One that was never initialised gives silence where it stands: one by one, then.
    if (!std::all_of(twins, twins + Count, [](const TwinSection* t) { return t->initialised_; })) {
        // Order matters even here: the section without a block zeroes io, yet those after it still
        // add the ringing of their own history.
        for (TwinSection* t : twins)
            t->Process(io, n);
        return;
    }
    constexpr std::size_t order = N, count = Count;
    constexpr int kCount = static_cast<int>(Count);
    // Strides differ: N + 1 for b, N for the rest. For N = 2 the second twin starts at b[3] but at
    // a[2], x[2] and y[2]. The twins must be distinct objects, since all histories are loaded
    // before any is saved.
    float b[count * (order + 1)], a[count * order], x[count * order], y[count * order];
    for (std::size_t s = 0; s < count; ++s)
        twins[s]->Load(b + s * (order + 1), a + s * order, x + s * order, y + s * order);
    RunDirectForm<N, kCount>(b, a, x, y, io, io, n);
    for (std::size_t s = 0; s < count; ++s)
        twins[s]->Save(x + s * order, y + s * order);
}

template <int N>
void TwinSection<N>::Load(float* b, float* a, float* x, float* y) const noexcept
{
    b[0] = block_[kB0];
    for (int k = 0; k < N; ++k) {
        b[k + 1] = block_[kPairs + 4 * k];
        a[k] = block_[kPairs + 4 * k + 2];
        x[k] = block_[4 * k];
        y[k] = block_[4 * k + 2];
    }
}

template <int N>
void TwinSection<N>::Save(const float* x, const float* y) noexcept
{
    // Only the history is written back; the coefficients were read and never changed.
    for (int k = 0; k < N; ++k) {
        block_[4 * k] = x[k];
        block_[4 * k + 2] = y[k];
    }
}

void ProcessInSeries(TwinSection<2>& first, TwinSection<1>& second, float* io, int n) noexcept
{
    if (n <= 0)
        return;
    if (!first.initialised_ || !second.initialised_) {
        first.Process(io, n);
        second.Process(io, n);
        return;
    }
    // The second-order section takes b[0..2] and slots 0 and 1 of the others; the first-order one
    // follows at b[3] and slot 2.
    float b[3 + 2], a[2 + 1], x[2 + 1], y[2 + 1];
    first.Load(b, a, x, y);
    second.Load(b + 3, a + 2, x + 2, y + 2);
    RunSeriesForm<2, 1>(b, a, x, y, io, io, n);
    first.Save(x, y);
    second.Save(x + 2, y + 2);
}

template class TwinSection<1>;
template class TwinSection<2>;
template class TwinSection<3>;
template class TwinSection<4>;
// Instantiating the class does not instantiate its member templates, so each supported run length
// is listed separately.
template void TwinSection<1>::ProcessInSeries<2>(TwinSection* const (&)[2], float*, int) noexcept;
template void TwinSection<1>::ProcessInSeries<3>(TwinSection* const (&)[3], float*, int) noexcept;
template void TwinSection<1>::ProcessInSeries<4>(TwinSection* const (&)[4], float*, int) noexcept;
template void TwinSection<1>::ProcessInSeries<5>(TwinSection* const (&)[5], float*, int) noexcept;
template void TwinSection<2>::ProcessInSeries<2>(TwinSection* const (&)[2], float*, int) noexcept;
template void TwinSection<2>::ProcessInSeries<3>(TwinSection* const (&)[3], float*, int) noexcept;

} // namespace Impl

void FilterOrder1_NEON::SetCoeffsZ(float b0, float b1, float a1) noexcept
{
    const float b[] = {b0, b1}, a[] = {a1};
    // Before Initialize this call has no effect, so the coefficients must be given again
    // afterwards.
    StoreCoeffs(b, a);
}

void FilterOrder2_NEON::SetCoeffsZ(float b0, float b1, float b2, float a1, float a2) noexcept
{
    const float b[] = {b0, b1, b2}, a[] = {a1, a2};
    StoreCoeffs(b, a);
}

void FilterOrder3_NEON::SetCoeffsZ(float b0, float b1, float b2, float b3, float a1, float a2, float a3) noexcept
{
    const float b[] = {b0, b1, b2, b3}, a[] = {a1, a2, a3};
    StoreCoeffs(b, a);
}

void FilterOrder4_NEON::SetCoeffsZ(float b0, float b1, float b2, float b3, float b4, float a1, float a2, float a3,
                                   float a4) noexcept
{
    const float b[] = {b0, b1, b2, b3, b4}, a[] = {a1, a2, a3, a4};
    StoreCoeffs(b, a);
}

} // namespace Vorn::Dorvek::TK::Filter
