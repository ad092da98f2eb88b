/*
 * Reads a stream at fractional steps by cubic interpolation, with the caller supplying the input
 * on request. HowManyInFor fixes the output and input counts, and the next Process uses both, so
 * the two are called in pairs. Samples still needed are moved to the front of the history, and the
 * read position is rebased to match.
 */
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_PullResampler.h"

#include <algorithm>
#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl {

void PullResampler::SetMaxBufLen(int n)
{
    history_.assign(static_cast<std::size_t>(std::max(n, 1)) * 8u, 0.0f);
    Reset();
}

void PullResampler::Reset() noexcept
{
    std::fill(history_.begin(), history_.end(), 0.0f);
    // Starting at 1 with one zero retained gives the first output a left neighbour.
    position_ = 1.0f;
    retained_ = 1;
    outputs_ = inputs_ = 0;
}

int PullResampler::HowManyInFor(int n) noexcept
{
    // Adds the step one at a time, as Process does, so both round alike.
    float last = position_;
    for (int k = 1; k < n; ++k)
        last += step_;
    const int capacity = static_cast<int>(history_.size());
    outputs_ = n;
    // After a reset, four outputs at step 1 end at position 4 and ask for 4 - 1 + 3 = 6 inputs;
    // later calls retain 3 samples and ask for 4.
    inputs_ = std::clamp(static_cast<int>(last) - retained_ + 3, 0, std::max(capacity - retained_, 0));
    return inputs_;
}

void PullResampler::Process(float* out, const float* in) noexcept
{
    float* h = history_.data();
    if (inputs_ > 0)
        std::memcpy(h + retained_, in, sizeof(float) * static_cast<std::size_t>(inputs_));
    const int available = retained_ + inputs_;
    float p = position_;
    for (int k = 0; k < outputs_; ++k) {
        const int i = static_cast<int>(p);
        const float t = p - static_cast<float>(i);
        // Held inside the history should float rounding ever disagree with HowManyInFor.
        const int im1 = std::clamp(i - 1, 0, available - 1);
        const int i0 = std::clamp(i, 0, available - 1);
        const int i1 = std::clamp(i + 1, 0, available - 1);
        const float ym1 = h[im1], y0 = h[i0], y1 = h[i1];
        // A Catmull-Rom cubic whose fourth point is taken equal to y1; it meets y0 at t = 0 and y1
        // at t = 1.
        const float c1 = 0.5f * (y1 - ym1);
        const float c2 = ym1 - 2.5f * y0 + 1.5f * y1;
        const float c3 = 0.5f * (y1 - ym1) + 1.5f * (y0 - y1);
        out[k] = y0 + t * (c1 + t * (c2 + t * c3));
        p += step_;
    }
    // Keep from one sample before the next read position onwards.
    const int drop = std::clamp(static_cast<int>(p) - 1, 0, available);
    const int keep = available - drop;
    if (keep > 0 && drop > 0)
        std::memmove(h, h + drop, sizeof(float) * static_cast<std::size_t>(keep));
    retained_ = std::max(keep, 0);
    // In that example p ends at 5 and 4 samples are dropped, so reading resumes at 1.
    position_ = p - static_cast<float>(drop);
    inputs_ = 0;
}

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl
