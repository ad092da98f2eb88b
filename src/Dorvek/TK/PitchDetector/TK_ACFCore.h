#pragma once
// The pitch detector's analysis: optional decimation by 2 or 4, a progressive
// magnitude-spectrum autocorrelation of Hann-windowed frames, and the choice of the period
// among the autocorrelation's peaks.

#include "Dorvek/TK/PitchDetector/TK_FFTLayer.h"

#include <memory>
#include <vector>

namespace Vorn::Dorvek::TK::PitchDetector::Impl {

// Two first-order all-pass paths at the low rate make a polyphase half-band low-pass that
// decimates by 2: y = ½·(A(x_even) + B(x_odd one output step earlier)).
struct FilterHalfBandOversampling {
    static constexpr float scA = 0.23647103f;
    static constexpr float scB = 0.71454215f;

    // n input samples (even) to n/2 output samples; in and out may be the same buffer.
    void Decimate(const float* in, float* out, int n) noexcept;
    void Reset() noexcept { *this = {}; }

    float aIn = 0.0f, aOut = 0.0f;
    float bIn = 0.0f, bOut = 0.0f;
    float delayedOdd = 0.0f;
};

class ACF_Core {
public:
    ACF_Core();

    void SetMaxLag(int lag);
    void SetMinLag(int lag) noexcept { minLag_ = lag; }
    void SetDownSampleFactor(int k);
    void SetMaxBufferSize(int n);
    void UseLowLatencyFFTs(bool on) noexcept { lowLatency_ = on; }
    void Reset() noexcept;

    // Does nothing until the transforms exist (a maximum lag has been set).
    void FeedPCM(const float* x, int count) noexcept;

    bool IsCreated() const noexcept { return created_; }
    float GetFundLen() const noexcept { return period_; }
    float GetPeriodicity() const noexcept { return periodicity_; }
    float GetRMS() const noexcept { return level_; }
    int GetStep() const noexcept { return step_; }
    int GetLatency() const noexcept { return decimation_ * 2 * step_; }
    int GetDecimation() const noexcept { return decimation_; }

private:
    void Create_FFT_Stuff();
    void FeedDecimated(const float* x, int count) noexcept;
    void AlgACFBuffer(const float* r) noexcept;

    bool created_ = false;
    bool lowLatency_ = false;
    int frameSize_ = 0; // before decimation
    int maxLag_ = 0;
    int minLag_ = 1;
    int decimation_ = 1;
    int step_ = 0;
    int maxBlock_ = 0;
    std::vector<float> scratch_[2];
    FilterHalfBandOversampling halfBand_[6];
    std::unique_ptr<FFT_Processor_ACFer> processor_;
    std::unique_ptr<FFTLayer> layer_;
    std::vector<int> peakLags_;
    std::vector<float> peakValues_;
    float peakThreshold_ = 0.9f;
    float period_ = 100.0f;
    float periodicity_ = 0.0f;
    float level_ = 0.0f;
};

} // namespace Vorn::Dorvek::TK::PitchDetector::Impl
