#pragma once
// Delay-line pitch shifter: the read head runs at the pitch ratio and, when it would fall
// too far behind or run into the block just written, jumps by whole periods of the input
// under a raised-cosine cross-fade. Formants move with the pitch. At ratio 1 it reads back
// exactly what was written, with no delay.
//
// Set-up (allocates): SetSampleRate, SetMaxBufferSize, SetMaxShift, SetMinFundHz in any
// order; the ring is sized once the rate and the block are both known.

#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync {

class NonFormantEngine {
public:
    NonFormantEngine();

    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void SetMaxShift(float semitones);
    void SetMinFundHz(float hz);
    void SetFundLen(float period) noexcept;
    void SetSemitonesShift(float semitones) noexcept;
    void Reset() noexcept;

    void Process(const float* in, float* out, int n) noexcept;

    int RingSize() const noexcept { return static_cast<int>(ring_.size()); }

private:
    void Resize();
    float Interp(double position) const noexcept;
    bool MustCrossFade(int remaining) noexcept;
    float CrossFadeSample(double otherOffset) noexcept;

    float sampleRate_ = 0.0f;
    int maxBlock_ = 0;
    float maxShift_ = 24.0f;
    float minFundHz_ = 70.0f;
    std::vector<float> ring_;
    int mask_ = 0;
    int write_ = 0;
    double ratio_ = 1.0;
    double period_ = 400.90909;
    double fadeStart_ = 0.0, fadeRatio_ = 1.0, fadePeriod_ = 400.90909, fadeInversePeriod_ = 1.0 / 400.90909;
    int fadeRemaining_ = 0;
    int jumpPeriods_ = 0;
    double read_ = 0.0;
    int blockStart_ = 0;
    int state_ = 0;
    std::vector<float> cosine_;
};

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync
