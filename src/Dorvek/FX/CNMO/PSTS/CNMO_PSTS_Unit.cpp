/*
 * Process compares three block lengths, input, resampled and output, and runs only the stages that
 * have to change one into the next: a copy, the resampler, the stretcher, or both in that order.
 * The resampled length follows from input size and pitch ratio, and is passed to the stretcher as
 * its input size whenever either changes. Sizes must therefore be set before the block they apply
 * to.
 */
#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Unit.h"

#include <algorithm>
#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::PSTS {

template <int C>
void Unit<C>::OutputBufferSize(unsigned n)
{
    outSize_ = n;
    stretcher_.OutputBufferSize(n);
    // Input of at most twice the output plus the correction, at the lowest pitch ratio.
    const std::size_t worst =
        static_cast<std::size_t>(static_cast<float>(4u * n) + 2u * kContinuityFrames / kMinPitchRatio + 8u);
    for (auto& b : resampleBuffers_)
        b.assign(worst, 0.0f);
}

template <int C>
void Unit<C>::UpdateResampledSize() noexcept
{
    // Rounds to the nearest sample: 512 at ratio 1.5 is 341.33, so 341.
    resampled_ = static_cast<unsigned>(static_cast<float>(inSize_) / pitch_ + 0.5f);
    stretcher_.InputBufferSize(resampled_);
}

template <int C>
void Unit<C>::InputBufferSize(unsigned n) noexcept
{
    inSize_ = n;
    UpdateResampledSize();
}

template <int C>
void Unit<C>::PitchRatio(float r) noexcept
{
    if (r == pitch_ || !(r > 0.0f))
        return;
    pitch_ = r;
    UpdateResampledSize();
}

template <int C>
void Unit<C>::Process(const float* const* in, float* const* out) noexcept
{
    const int input = static_cast<int>(inSize_), resampled = static_cast<int>(resampled_),
              output = static_cast<int>(outSize_);
    if (output == resampled) {
        for (int c = 0; c < C; ++c) {
            // The lengths can match with a pitch ratio slightly off 1, because the resampled size
            // is rounded; the block is then copied.
            if (input == resampled)
                std::memmove(out[c], in[c], sizeof(float) * static_cast<std::size_t>(output));
            else
                resamplers_[c].Process(in[c], input, out[c], output);
        }
        return;
    }
    if (input == resampled) {
        stretcher_.Process(in, out);
        return;
    }
    // PitchRatio accepts ratios below kMinPitchRatio, so the size is checked here. One buffer
    // speaks for all, as they are resized together.
    if (resampleBuffers_[0].size() < static_cast<std::size_t>(resampled)) {
        // Beyond what the player asks for: silence rather than writing past the buffer.
        for (int c = 0; c < C; ++c)
            std::fill(out[c], out[c] + output, 0.0f);
        return;
    }
    float* resampledPtrs[std::size_t{C}];
    for (int c = 0; c < C; ++c) {
        resampledPtrs[c] = resampleBuffers_[c].data();
        resamplers_[c].Process(in[c], input, resampledPtrs[c], resampled);
    }
    stretcher_.Process(resampledPtrs, out);
}

template class Unit<1>;
template class Unit<2>;

} // namespace Vorn::Dorvek::FX::CNMO::PSTS
