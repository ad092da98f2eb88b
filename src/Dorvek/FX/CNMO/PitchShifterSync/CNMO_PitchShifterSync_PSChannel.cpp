/*
 * Grains are mixed at whole-sample spacing into a scratch buffer, and the resampler turns that
 * into the block asked for. GetBuffer first asks the resampler how many samples it needs, and that
 * count, not the output length, moves the grain clock on. Unfinished grains stay in a list for the
 * next block.
 */
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_PSChannel.h"

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_Grainer.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl {

PSChannel::PSChannel(int maxBlock) : scratch_(static_cast<std::size_t>(std::max(maxBlock, 4)) * 3u / 2u, 0.0f)
{
    resampler_.SetMaxBufLen(maxBlock);
}

void PSChannel::SetSpacingLen(float spacing) noexcept
{
    // A spacing of 100.4 is laid down as 100 with ratio 1.004, so 100 mixed samples become 100.4
    // outputs.
    spacing_ = std::max(1, static_cast<int>(std::lround(spacing)));
    resampler_.SetRatio(std::max(spacing, 0.125f) / static_cast<float>(spacing_));
}

void PSChannel::Reset() noexcept
{
    onset_ = 0.0f;
    activeCount_ = 0;
    resampler_.Reset();
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
}

void PSChannel::GetBuffer(float* out, int n) noexcept
{
    const int m = std::min(resampler_.HowManyInFor(n), static_cast<int>(scratch_.size()));
    IntDomainGetBuffer(scratch_.data(), m);
    resampler_.Process(out, scratch_.data());
}

void PSChannel::IntDomainGetBuffer(float* buffer, int m) noexcept
{
    std::fill(buffer, buffer + m, 0.0f);
    if (!grainer_)
        return;
    // Unfinished grains are packed to the front in place; kept never passes a, so no unread entry
    // is overwritten.
    int kept = 0;
    for (int a = 0; a < activeCount_; ++a) {
        const int next = grainer_->MixGrain2Buffer(buffer, m, 0, active_[a].grain, active_[a].readOffset);
        if (next >= 0)
            active_[kept++] = {active_[a].grain, next};
    }
    activeCount_ = kept;
    onset_ -= static_cast<float>(m);
    // onset_ now counts from the block's end. With m 64, spacing 50 and onset 0, grains start at 0
    // and 50, and 36 is left for the next block.
    while (onset_ <= -1.0f) {
        const int grain = grainer_->GetGrain();
        const int offset = std::max(0, m + static_cast<int>(onset_));
        const int next = grainer_->MixGrain2Buffer(buffer, m, offset, grain, 0);
        if (next >= 0 && activeCount_ < kActiveGrains)
            active_[activeCount_++] = {grain, next};
        onset_ += static_cast<float>(spacing_);
    }
}

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl
