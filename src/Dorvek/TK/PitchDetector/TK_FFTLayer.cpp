/*
 * Three buffers trade the roles of frame being filled, frame being transformed in place and
 * finished result, so frames pass between the stages without copying. FeedPCM drives it all: the
 * number of samples stored in the new frame decides how far the transforms of the previous one
 * advance. SetParams has to succeed first, as an N_ of 0 turns Reset and FeedPCM into no-ops.
 */
#include "Dorvek/TK/PitchDetector/TK_FFTLayer.h"

#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::TK::PitchDetector::Impl {

void FFT_Processor_ACFer::operator()(float* buf)
{
    for (int i = 0; i < n_ / 2; ++i) {
        const float re = buf[2 * i], im = buf[2 * i + 1];
        buf[2 * i] = std::sqrt(re * re + im * im);
        // Dropping the phase makes the inverse symmetric, with its largest value at lag 0.
        buf[2 * i + 1] = 0.0f;
    }
}

FFTLayer::FFTLayer(FFTProcessor* processor) : processor_(processor) {}

void FFTLayer::SetParams(int N, int hopFactor)
{
    if (!forward_.SetParams(N, FFT::Progressive::kForward) || !inverse_.SetParams(N, FFT::Progressive::kInverse)) {
        N_ = 0;
        return;
    }
    inverse_.NormalizeInverse(false);
    N_ = N;
    hopFactor_ = std::max(hopFactor, 1);
    hop_ = N / hopFactor_;
    halfHop_ = hop_ / 2;
    for (auto& b : buffers_)
        b.assign(static_cast<size_t>(N + 2), 0.0f);
    window_.assign(static_cast<size_t>(N + 2), 0.0f);
    for (int i = 0; i < N; ++i)
        window_[static_cast<size_t>(i)] =
            static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / static_cast<double>(N)));
    // Taken only after the assigns above, which may move the buffers' storage.
    frame_ = buffers_[0].data();
    working_ = buffers_[1].data();
    result_ = buffers_[2].data();
    Reset();
}

void FFTLayer::Reset() noexcept
{
    if (N_ == 0)
        return;
    for (auto& b : buffers_)
        std::fill(b.begin(), b.end(), 0.0f);
    forward_.Reset(working_);
    position_ = 0;
}

void FFTLayer::FinishInverse() noexcept
{
    // With overlapping hops the result is windowed a second time, in the same pass as the scaling.
    if (hopFactor_ > 1) {
        const float scale = normalise_ ? 1.0f / static_cast<float>(N_) : 1.0f;
        for (int i = 0; i < N_; ++i)
            working_[i] *= scale * window_[static_cast<size_t>(i)];
    } else if (normalise_) {
        const float scale = 1.0f / static_cast<float>(N_);
        for (int i = 0; i < N_; ++i)
            working_[i] *= scale;
    }
}

bool FFTLayer::FeedPCM(const float* x, int count) noexcept
{
    if (N_ == 0)
        return false;
    bool ready = false;
    const int half = N_ / 2;
    while (count > 0) {
        // No piece crosses a frame's end, so the rotation below happens exactly at N_.
        const int m = std::min(N_ - position_, count);
        int i = 0;
        for (; i + 4 <= m; i += 4)
            Platform::Store4(frame_ + position_ + i,
                             Platform::Mul4(Platform::Load4(window_.data() + position_ + i), Platform::Load4(x + i)));
        for (; i < m; ++i)
            frame_[position_ + i] = window_[static_cast<size_t>(position_ + i)] * x[i];

        // A piece that crosses the middle finishes the forward transform first, then starts the
        // inverse on its processed spectrum. With N_ = 1024, position_ = 400 and m = 300, the
        // forward target is held at 1024 and the inverse target is 2·(700 − 512) = 376.
        if (position_ < half && forward_.SetAdvancementPoint(std::min(2 * (position_ + m), N_))) {
            (*processor_)(working_);
            inverse_.Reset(working_);
        }
        if (position_ + m > half && inverse_.SetAdvancementPoint(std::min(2 * (position_ + m - half), N_))) {
            FinishInverse();
            ready = true;
        }
        position_ += m;
        if (position_ == N_) {
            position_ = 0;
            // The old result buffer is filled next, so a pointer from GetInvFFT must be fetched
            // again after each new result.
            float* finished = working_;
            working_ = frame_;
            frame_ = result_;
            result_ = finished;
            forward_.Reset(working_);
        }
        x += m;
        count -= m;
    }
    return ready;
}

} // namespace Vorn::Dorvek::TK::PitchDetector::Impl
