#include "Dorvek/TK/PitchDetector/TK_ACFCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::TK::PitchDetector::Impl {

namespace {
// The longest analysis frame (before decimation): 1.5 s at 44.1 kHz.
constexpr int kLargestFrame = 1 << 16;
} // namespace

void FilterHalfBandOversampling::Decimate(const float* in, float* out, int n) noexcept
{
    for (int k = 0; k + 1 < n; k += 2) {
        const float even = in[k], odd = in[k + 1];
        const float a = aIn + scA * (even - aOut);
        aIn = even;
        aOut = a;
        const float b = bIn + scB * (delayedOdd - bOut);
        bIn = delayedOdd;
        bOut = b;
        delayedOdd = odd;
        out[k / 2] = 0.5f * (a + b);
    }
}

ACF_Core::ACF_Core() = default;

void ACF_Core::SetMaxLag(int lag)
{
    maxLag_ = std::clamp(lag, 1, kLargestFrame);
    frameSize_ = 1;
    while (frameSize_ < maxLag_)
        frameSize_ *= 2;
    step_ = frameSize_ / decimation_;
    Create_FFT_Stuff();
}

void ACF_Core::SetDownSampleFactor(int k)
{
    decimation_ = k == 2 || k == 4 ? k : 1;
    if (step_ > 0) {
        step_ = frameSize_ / decimation_;
        Create_FFT_Stuff();
    }
}

void ACF_Core::Create_FFT_Stuff()
{
    created_ = false;
    layer_.reset();
    processor_.reset();
    if (step_ < 16) // too short to transform; a larger maximum lag will create it
        return;
    peakLags_.assign(static_cast<size_t>(step_ / 2), 0);
    peakValues_.assign(static_cast<size_t>(step_ / 2), 0.0f);
    processor_ = std::make_unique<FFT_Processor_ACFer>(step_);
    layer_ = std::make_unique<FFTLayer>(processor_.get());
    layer_->SetParams(step_, 1);
    layer_->DoNotNormalize_Inverse_FFT(true);
    created_ = true;
    Reset();
}

void ACF_Core::SetMaxBufferSize(int n)
{
    maxBlock_ = std::max(n, 0);
    for (auto& s : scratch_)
        s.assign(static_cast<size_t>(maxBlock_), 0.0f);
}

void ACF_Core::Reset() noexcept
{
    if (layer_)
        layer_->Reset();
    for (auto& h : halfBand_)
        h.Reset();
    period_ = 100.0f;
    periodicity_ = 0.0f;
}

void ACF_Core::FeedPCM(const float* x, int count) noexcept
{
    if (!created_ || count <= 0)
        return;
    if (decimation_ == 1) {
        FeedDecimated(x, count);
        return;
    }
    if (maxBlock_ < 4) // no room to decimate into
        return;
    // Blocks above the promised size are taken in pieces rather than overrunning the scratch.
    while (count > 0) {
        const int n = std::min(count, maxBlock_);
        float* half = scratch_[0].data();
        halfBand_[0].Decimate(x, half, n);
        if (decimation_ == 2) {
            FeedDecimated(half, n / 2);
        } else {
            float* quarter = scratch_[1].data();
            halfBand_[1].Decimate(half, quarter, n / 2);
            FeedDecimated(quarter, n / 4);
        }
        x += n;
        count -= n;
    }
}

void ACF_Core::FeedDecimated(const float* x, int count) noexcept
{
    if (layer_->FeedPCM(x, count))
        AlgACFBuffer(layer_->GetInvFFT());
}

void ACF_Core::AlgACFBuffer(const float* r) noexcept
{
    level_ = 2.0f * std::sqrt(std::max(r[0], 0.0f));
    const int maxL = std::min(maxLag_ / decimation_, step_ - 1);
    const int minL = minLag_ / decimation_;

    // The period is sought beyond the lag where the autocorrelation first crosses zero
    // upwards: the main lobe around lag 0 is not a period.
    int crossing = 0;
    for (int i = 1; i < maxL; ++i) {
        if (r[i - 1] < 0.0f && r[i] >= 0.0f) {
            crossing = i;
            break;
        }
    }
    if (crossing == 0) {
        periodicity_ = 0.0f;
        return;
    }
    const int j = std::max(crossing, minL);
    if (j > maxL) {
        periodicity_ = 0.0f;
        return;
    }
    int peaks = 0;
    float largest = 0.0f;
    const int capacity = static_cast<int>(peakLags_.size());
    for (int t = std::max(j - 1, 1); t <= maxL - 1 && peaks < capacity; ++t) {
        if (r[t - 1] < r[t] && r[t] > r[t + 1]) {
            peakLags_[static_cast<size_t>(peaks)] = t;
            peakValues_[static_cast<size_t>(peaks)] = r[t];
            ++peaks;
            largest = std::max(largest, r[t]);
        }
    }
    if (peaks == 0) {
        periodicity_ = 0.0f;
        return;
    }
    int chosen = peaks - 1;
    for (int p = 0; p < peaks; ++p) {
        if (peakValues_[static_cast<size_t>(p)] > peakThreshold_ * largest) {
            chosen = p;
            break;
        }
    }
    // How a windowed frame's autocorrelation decays with lag.
    const auto decayAt = [this](int lag) {
        return 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(lag) /
                                      (1.2695f * static_cast<float>(step_)));
    };
    // The peak is placed on the autocorrelation with that decay taken out: on a frame of a
    // few periods the decay leans a broad peak towards shorter lags, enough to read a pure
    // tone at E1 (four periods to a frame) as F1. Where the decay is nearly spent the raw
    // peak stays.
    int m = peakLags_[static_cast<size_t>(chosen)];
    const auto level = [&](int lag) { return r[lag] / decayAt(lag); };
    const bool corrected = decayAt(m + 1) > 0.1f;
    if (corrected) {
        while (m + 2 <= maxL && decayAt(m + 2) > 0.1f && level(m + 1) > level(m))
            ++m;
        while (m - 2 >= j && level(m - 1) > level(m))
            --m;
    }
    const float before = corrected ? level(m - 1) : r[m - 1];
    const float at = corrected ? level(m) : r[m];
    const float after = corrected ? level(m + 1) : r[m + 1];
    const float u = 0.5f * (before + after) - at;
    period_ = static_cast<float>(decimation_) * (static_cast<float>(m) + (before - after) / (4.0f * u));

    // Peak height relative to lag 0, corrected for the decay. Where either divisor vanishes
    // the frame tells nothing: unpitched.
    const float decay = decayAt(m);
    if (!(r[0] > 0.0f) || !(decay > 1e-6f)) {
        periodicity_ = 0.0f;
        return;
    }
    periodicity_ = std::min(1.0f, (r[m] / r[0]) / decay);
}

} // namespace Vorn::Dorvek::TK::PitchDetector::Impl
