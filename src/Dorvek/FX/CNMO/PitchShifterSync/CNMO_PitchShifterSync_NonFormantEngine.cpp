/*
 * Shifts pitch by reading a ring at ratio_ samples per output sample, which moves formants along
 * with it. The read head drifts away from the input, so MustCrossFade starts a fade to a point
 * whole periods away, where the waveform should look alike, and CrossFadeSample carries it out
 * over as many samples as one period takes. Positions are relative to write_ and are shifted by n
 * with each block. A fade runs on its own copies of ratio and period, so setters cannot disturb it
 * midway.
 */
#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_NonFormantEngine.h"

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_Hermite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync {

namespace {
constexpr int kCosineSteps = 32768;
enum { kNoFade = 0, kFadeForward = 1, kFadeBackward = 2 };
} // namespace

// One entry more than the steps, so that index kCosineSteps, where the weight reaches 0, is valid.
NonFormantEngine::NonFormantEngine() : cosine_(kCosineSteps + 1)
{
    for (int i = 0; i <= kCosineSteps; ++i)
        cosine_[static_cast<std::size_t>(i)] =
            static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * i / kCosineSteps));
}

void NonFormantEngine::SetSampleRate(float fs)
{
    sampleRate_ = fs;
    Resize();
}
void NonFormantEngine::SetMaxBufferSize(int n)
{
    maxBlock_ = n;
    Resize();
}
void NonFormantEngine::SetMaxShift(float semitones)
{
    maxShift_ = semitones;
    Resize();
}
void NonFormantEngine::SetMinFundHz(float hz)
{
    minFundHz_ = hz;
    Resize();
}

void NonFormantEngine::Resize()
{
    if (sampleRate_ <= 0.0f || maxBlock_ <= 0 || minFundHz_ <= 0.0f)
        return;
    // Room for a block plus the longest period scaled by the largest shift. With 512 samples,
    // 44100 Hz, 50 Hz and 12 semitones this is 512 + 882 * 2 = 2276, rounded up to 4096; a power
    // of two lets mask_ wrap indices, negative ones too.
    const double needed = maxBlock_ + sampleRate_ / minFundHz_ * std::exp2(maxShift_ / 12.0);
    int size = 1;
    while (size < needed)
        size <<= 1;
    ring_.assign(static_cast<std::size_t>(size), 0.0f);
    mask_ = size - 1;
    Reset();
}

// Also returns ratio and period to their defaults, and each set-up call ends here, so
// SetSemitonesShift and SetFundLen have to be called again afterwards.
void NonFormantEngine::Reset() noexcept
{
    std::fill(ring_.begin(), ring_.end(), 0.0f);
    write_ = 0;
    ratio_ = 1.0;
    period_ = 400.90909;
    read_ = 0.0;
    state_ = kNoFade;
    fadeRemaining_ = 0;
    jumpPeriods_ = 0;
    fadeStart_ = 0.0;
    fadeRatio_ = 1.0;
    fadePeriod_ = period_;
    fadeInversePeriod_ = 1.0 / period_;
}

void NonFormantEngine::SetFundLen(float period) noexcept
{
    if (period > 1.0f)
        period_ = period;
}

void NonFormantEngine::SetSemitonesShift(float semitones) noexcept
{
    ratio_ = std::exp2(static_cast<double>(semitones) / 12.0);
}

float NonFormantEngine::Interp(double position) const noexcept
{
    const double fl = std::floor(position);
    const float t = static_cast<float>(position - fl);
    const int base = write_ + static_cast<int>(fl);
    const float* r = ring_.data();
    return Hermite4(r[(base - 1) & mask_], r[base & mask_], r[(base + 1) & mask_], r[(base + 2) & mask_], t);
}

bool NonFormantEngine::MustCrossFade(int remaining) noexcept
{
    // Whole periods by which the head trails the block: with blockStart_ -128, read_ -1000 and a
    // period of 400, 872 / 400 gives a jump of 2 periods, to -200. A lag under one period needs no
    // fade.
    if (ratio_ <= 1.0) {
        // The read head falls back: jump forward by whole periods.
        const int j = static_cast<int>(std::floor((blockStart_ - read_) / period_));
        if (j <= 0)
            return false;
        jumpPeriods_ = j;
        fadeStart_ = read_;
        fadeRatio_ = ratio_;
        fadePeriod_ = period_;
        fadeInversePeriod_ = 1.0 / period_;
        fadeRemaining_ = std::max(1, static_cast<int>(std::floor(period_ / ratio_)));
        state_ = kFadeForward;
        return true;
    }
    // The read head catches up: jump back one period before it reaches the block.
    const double limit = blockStart_ - period_ * (1.0 - 1.0 / ratio_);
    // The sum is where the head would end this block. If that is still short of the limit, the
    // whole block can be read without a fade.
    if (read_ + remaining * ratio_ < limit) {
        fadeRatio_ = ratio_;
        fadePeriod_ = period_;
        fadeInversePeriod_ = 1.0 / period_;
        return false;
    }
    if (read_ < limit) {
        fadeRatio_ = ratio_;
        fadePeriod_ = period_;
        fadeInversePeriod_ = 1.0 / period_;
    }
    fadeRemaining_ = std::max(1, static_cast<int>(std::floor(fadePeriod_ / fadeRatio_)));
    fadeStart_ = read_;
    state_ = kFadeBackward;
    return true;
}

float NonFormantEngine::CrossFadeSample(double otherOffset) noexcept
{
    const float a = Interp(read_);
    const float b = Interp(read_ + otherOffset);
    // Progress is the distance read since the fade began, as a share of one period. A quarter of
    // the way, the old position weighs 0.854 and the new one 0.146.
    const int index =
        std::clamp(static_cast<int>((read_ - fadeStart_) * fadeInversePeriod_ * kCosineSteps), 0, kCosineSteps);
    const float w = cosine_[static_cast<std::size_t>(index)];
    read_ += fadeRatio_;
    if (--fadeRemaining_ <= 0) {
        // The faded-in position becomes the read head, so reading goes on from there without a
        // step.
        read_ += otherOffset;
        state_ = kNoFade;
    }
    return a * w + b * (1.0f - w);
}

void NonFormantEngine::Process(const float* in, float* out, int n) noexcept
{
    if (ring_.empty() || n <= 0)
        return;
    // All input is stored before any output is written, so in and out may be the same buffer.
    for (int k = 0; k < n; ++k)
        ring_[static_cast<std::size_t>((write_ + k) & mask_)] = in[k];
    write_ = (write_ + n) & mask_;
    blockStart_ = -n;
    // The head never leaves the ring, whatever periods and ratios it was given.
    read_ = std::clamp(read_ - n, -static_cast<double>(mask_ - 3), 0.0);
    // Moves with read_, so that a fade running across blocks keeps its progress.
    fadeStart_ -= n;
    for (int k = 0; k < n; ++k) {
        if (state_ == kFadeForward) {
            out[k] = CrossFadeSample(jumpPeriods_ * fadePeriod_);
        } else if (state_ == kFadeBackward) {
            out[k] = CrossFadeSample(-fadePeriod_);
        } else if (MustCrossFade(n - k)) {
            // This cannot loop for ever: MustCrossFade returns true only after setting a fade
            // state, so the next pass takes one of the branches above.
            --k; // this sample is made by the cross-fade
        } else {
            out[k] = Interp(read_);
            read_ += ratio_;
        }
    }
}

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync
