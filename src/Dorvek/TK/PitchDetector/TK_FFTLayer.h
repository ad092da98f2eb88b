#pragma once
// Cuts a signal into Hann-windowed frames of N samples and runs, on each frame, a forward
// transform, a spectral processor and an inverse transform, all spread over the samples of
// the following frame: the forward transform during its first half, the inverse during its
// second. A frame's result is ready when that next frame is complete, 2·N samples after
// the frame began.

#include "Dorvek/TK/FFT/TK_FFT.h"

#include <vector>

namespace Vorn::Dorvek::TK::PitchDetector::Impl {

// Works in place on a packed real spectrum (the layout of FFT::Progressive).
class FFTProcessor {
public:
    virtual ~FFTProcessor() = default;
    virtual void operator()(float* spectrum) = 0;
};

// Replaces each bin by its magnitude (DC and Nyquist together in the first pair), so that
// the inverse transform yields the frame's autocorrelation.
class FFT_Processor_ACFer : public FFTProcessor {
public:
    explicit FFT_Processor_ACFer(int n) : n_(n) {}
    void operator()(float* spectrum) override;

private:
    int n_;
};

class FFTLayer {
public:
    explicit FFTLayer(FFTProcessor* processor);

    // Allocates the four buffers of N + 2 floats and sets up both transforms.
    void SetParams(int N, int hopFactor);
    void DoNotNormalize_Inverse_FFT(bool doNotNormalise) noexcept { normalise_ = !doNotNormalise; }
    void Reset() noexcept;

    // True when a new result became ready during the call.
    bool FeedPCM(const float* x, int count) noexcept;

    int GetLatency() const noexcept { return 2 * N_; }
    const float* GetInvFFT() const noexcept { return result_; }
    int FrameSize() const noexcept { return N_; }

private:
    void FinishInverse() noexcept;

    FFTProcessor* processor_;
    bool normalise_ = true;
    int N_ = 0;
    int hopFactor_ = 1;
    int hop_ = 0;
    int halfHop_ = 0;
    int position_ = 0;
    std::vector<float> buffers_[3];
    std::vector<float> window_;
    float* frame_ = nullptr;   // being filled
    float* working_ = nullptr; // being transformed
    float* result_ = nullptr;  // last finished
    FFT::Progressive forward_;
    FFT::Progressive inverse_;
};

} // namespace Vorn::Dorvek::TK::PitchDetector::Impl
