/*
 * Cuts the incoming signal into windows and turns each full one into display points. SetPeriod
 * fixes the window length, Capture fills the capture buffer across block boundaries, and Emit
 * scales, upsamples and resamples the result before feeding the pipe. AllocateCapture must come
 * before SetPeriod, which checks the length against that buffer, and AllocatePoints must come
 * before any output.
 */
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Oscilloscope.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

void Oscilloscope::AllocatePoints() { points_.assign(kMaxOscPoints, 0.0f); }

void Oscilloscope::AllocateCapture(int samples)
{
    const auto size = static_cast<std::size_t>(std::max(samples, 0));
    capture_.assign(size, 0.0f);
    upsampled_.assign(size, 0.0f);
    Restart();
}

void Oscilloscope::Release()
{
    capture_ = {};
    upsampled_ = {};
    points_ = {};
    windowLength_ = 0;
    Restart();
}

void Oscilloscope::SetPeriod(double periodSamples) noexcept
{
    const double length = kPeriodsPerWindow * periodSamples;
    // Lengths that cannot be captured (not finite, or beyond any buffer) mean no trace.
    if (std::isfinite(length) && length >= 0.0 && length < static_cast<double>(capture_.size()) + 1.0) {
        // The whole part becomes the window and the rest is carried: a period of 110.25 samples
        // gives 220.5, so 220 and 0.5.
        windowLength_ = static_cast<int>(length);
        windowFraction_ = length - windowLength_;
    } else {
        windowLength_ = 0;
        windowFraction_ = 0.0;
    }
    Restart();
}

void Oscilloscope::Restart() noexcept
{
    captured_ = 0;
    completedWindows_ = 0;
    accumulatedFraction_ = 0.0;
    skipNextSample_ = false;
}

void Oscilloscope::Capture(const float* x, int n, unsigned numPoints, OutputAudioPipe& pipe) noexcept
{
    // The capture buffer may have been resized since SetPeriod, so the length is checked again.
    // Emit also needs two samples to interpolate between.
    if (windowLength_ < 2 || static_cast<std::size_t>(windowLength_) > capture_.size())
        return;
    for (int i = 0; i < n; ++i) {
        if (skipNextSample_) {
            skipNextSample_ = false;
            continue;
        }
        capture_[static_cast<std::size_t>(captured_++)] = x[i];
        if (captured_ < windowLength_)
            continue;
        Emit(numPoints, pipe);
        captured_ = 0;
        // Counts windows captured since the last Restart, including those Emit gave up on or the
        // pipe dropped.
        ++completedWindows_;
        accumulatedFraction_ += windowFraction_;
        // With a fraction of 0.5 this wraps after every second window: 220 + 220 + 1 skipped
        // sample = 441, exactly four periods of 110.25.
        if (accumulatedFraction_ >= 1.0) {
            accumulatedFraction_ -= 1.0;
            skipNextSample_ = true;
        }
    }
}

void Oscilloscope::Emit(unsigned numPoints, OutputAudioPipe& pipe) noexcept
{
    const int length = windowLength_;
    const int points = static_cast<int>(std::clamp(numPoints, 1u, static_cast<unsigned>(points_.size())));
    if (points_.empty())
        return;
    // Linear upsampling by k inserts k - 1 points between neighbours.
    const int k = (points + length - 1) / length;
    // For 220 samples and 500 points, k rounds up to 3 and this is 1 + 219·3 = 658.
    const long upsampledLength = 1 + static_cast<long>(length - 1) * k;
    if (upsampledLength > static_cast<long>(upsampled_.size()))
        return;

    float* c = capture_.data();
    float peak = 0.0f;
    for (int i = 0; i < length; ++i)
        peak = std::max(peak, std::fabs(c[i]));
    // A silent window stays at zero, avoiding a division by 0. Scaling in place works because the
    // next window overwrites the buffer.
    if (peak > 0.0f) {
        const float scale = 1.0f / peak;
        for (int i = 0; i < length; ++i)
            c[i] *= scale;
    }

    float* u = upsampled_.data();
    const float step = 1.0f / static_cast<float>(k);
    for (int s = 0; s + 1 < length; ++s) {
        const float from = c[s];
        const float slope = c[s + 1] - from;
        for (int j = 0; j < k; ++j)
            u[s * k + j] = from + slope * (static_cast<float>(j) * step);
    }
    u[upsampledLength - 1] = c[length - 1];

    // Point j sits at j·U/points - 1 of the upsampled sequence; point 0 is its first value.
    float* p = points_.data();
    p[0] = u[0];
    const double last = static_cast<double>(upsampledLength - 1);
    for (int j = 1; j < points; ++j) {
        // With 220 samples and 440 points, U is 439 and point 1 would fall just below 0, hence the
        // lower clamp.
        const double position =
            std::clamp(static_cast<double>(j) * static_cast<double>(upsampledLength) / points - 1.0, 0.0, last);
        const long i0 = static_cast<long>(position);
        const long i1 = std::min(i0 + 1, upsampledLength - 1);
        const float frac = static_cast<float>(position - static_cast<double>(i0));
        p[j] = u[i0] + (u[i1] - u[i0]) * frac;
    }
    pipe.Feed(p, static_cast<unsigned>(points));
}

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine
